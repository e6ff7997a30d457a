/*
 * Edits one scheduler event in a modal form: its values are copied into the controls and go back
 * to the event when the user confirms. conferma() saves in a fixed order inside one transaction:
 * the controls into the event, the expense rows from a memory table into ITER, then the post of
 * the event. `legame` holds the linked practice and activity, `chiuso_` tells whether the edit has
 * ended, and `inizioMostrato_` is invalid while code fills the date fields. After a failed save
 * the form takes a fresh event from the storage and keeps what was typed.
 */
#include "agenda/editor/EditorEvento.h"

#include "agenda/ServiziAgenda.h"
#include "agenda/editor/EditorRicorrenza.h"
#include "agenda/editor/TabellaCategorie.h"
#include "agenda/pagina/PaginaAgenda.h"
#include "agenda/storage/SchedulerDBStorage.h"
#include "platform/db/Dialect.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"
#include "shared/moduli/EditorData.h"
#include "shared/moduli/EditorOra.h"
#include "shared/dati/FileSistema.h"
#include "shared/dati/Globali.h"
#include "shared/moduli/LegamiCampi.h"
#include "shared/dati/Messaggi.h"
#include "shared/dati/Permessi.h"
#include "shared/dati/Ricerche.h"
#include "shared/servizi/ServiziAree.h"
#include "agenda/TestiAgenda.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QSet>
#include <QSignalBlocker>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

namespace agenda {

namespace {
// The memory table with the expense rows of the event being edited. It outlives a failed save, so
// that a second attempt still finds the rows.
const QString kSpese = QStringLiteral("TMPITER_5");
const QString kNuoveSpese = QStringLiteral("TMPITER_6");
// Written into LOCALITA of the ITER rows just inserted, to find them again and read the ids the
// database gave them; scriviSpese blanks it once they are read.
const QString kMarcatore = QStringLiteral("%SCHEDULER_NEW%");
constexpr int kDirittoPrestazioni = 13;
// Minutes offered for the reminder. The combo carries them as item data, so saving depends on the
// value and not on its position here.
const int kMinuti[] = {0, 5, 10, 15, 30, 60, 120, 180, 240, 480, 720, 1440, 2880, 10080};

shared::DatiMainForm* dati() { return shared::MainForm(); }
bool vero(const QVariant& v) { return !v.isNull() && v.toBool(); }
QLabel* etichetta(const char* t) { return new QLabel(QString::fromUtf8(t)); }
QString testoMinuti(int m) {
  if (m == 0) return QStringLiteral("0 minuti");
  return shared::MinutiInTesto(m);
}
void eliminaMemoria(const QString& nome) {
  if (shared::DatiMainForm* m = dati()) m->SessionDATA.dropMemoryTable(nome);
}
}  // namespace

EditorEventoForm::EditorEventoForm(SchedulerEvent* evento, bool nuovo, QWidget* parent)
    : shared::FormModifica(parent), evento_(evento), nuovo_(nuovo) {
  setObjectName(QStringLiteral("cxSchedulerEventEditorROVIVForm"));
  setWindowTitle(QStringLiteral("Evento"));
  costruisci();
  // A new event comes from the storage already open for editing.
  if (!nuovo_) evento_->BeginEditing();
  else valoriNuovo_ = evento_->Valori();  // what the caller set, for a second attempt after a failure
  CaricaValoriEvento();
}

EditorEventoForm::~EditorEventoForm() {
  // Covers the ways out that neither saved nor cancelled; after a save chiuso_ is set and the
  // event is left alone.
  if (!chiuso_) annulla();
}

// The order counts: disponi places widgets made by both creation steps, and collega connects them,
// so the pointers have to be set by then.
void EditorEventoForm::costruisci() {
  creaControlliEvento();
  creaControlliCollegamento();
  disponi();
  collega();
}

void EditorEventoForm::creaControlliEvento() {
  teSubject = new QLineEdit;
  teSubject->setObjectName(QStringLiteral("teSubject"));
  teLocation = new QLineEdit;
  teLocation->setObjectName(QStringLiteral("teLocation"));
  // The subject and the place are cut to the width of their fields, on both engines.
  if (shared::DatiMainForm* m = dati(); m && m->SessionDATA.isOpen()) {
    // The limits come from the table's definition, so a column made wider is followed here without
    // a change.
    db::TableDef d;
    if (m->SessionDATA.describeTable(QStringLiteral("SCHEDULER"), &d))
      for (const db::FieldDef& f : d.fields) {
        if (f.name.compare(QLatin1String("CAPTION"), Qt::CaseInsensitive) == 0) shared::LimitaLunghezzaTesto(teSubject, f.size);
        if (f.name.compare(QLatin1String("LOCATION"), Qt::CaseInsensitive) == 0) shared::LimitaLunghezzaTesto(teLocation, f.size);
      }
  }
  const auto campoData = [](const char* nome) {
    auto* d = new shared::EditorData;
    d->setObjectName(QLatin1String(nome));
    d->setCalendarPopup(true);
    d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    return d;
  };
  const auto ora = [](const char* nome) {
    auto* t = new shared::EditorOra;
    t->setObjectName(QLatin1String(nome));
    t->setDisplayFormat(QStringLiteral("HH:mm"));
    return t;
  };
  deStart = campoData("deStart");
  teStart = ora("teStart");
  deEnd = campoData("deEnd");
  teEnd = ora("teEnd");
  cbAllDayEvent = new QCheckBox(QStringLiteral("Evento giornaliero"));
  cbAllDayEvent->setObjectName(QStringLiteral("cbAllDayEvent"));
  seTaskComplete = new QSpinBox;
  seTaskComplete->setRange(0, 100);
  seTaskComplete->setSuffix(QStringLiteral(" %"));
  cbTaskStatus = new QComboBox;
  for (const char* s : {"Non iniziato", "In corso", "Completato", "In attesa", "Rinviato"}) cbTaskStatus->addItem(QString::fromUtf8(s));
  lbRecurrencePattern = new QLabel;
  lbRecurrencePattern->setObjectName(QStringLiteral("lbRecurrencePattern"));
  lbRecurrencePattern->setWordWrap(true);
  cbResources = new QComboBox;
  cbResources->setObjectName(QStringLiteral("cbResources"));
  cbReminder = new QCheckBox(QStringLiteral("Promemoria:"));
  cbReminder->setObjectName(QStringLiteral("cbReminder"));
  cbReminderMinutes = new QComboBox;
  cbReminderMinutes->setObjectName(QStringLiteral("cbReminderMinutes"));
  for (int m : kMinuti) cbReminderMinutes->addItem(testoMinuti(m), m);
  cbShowTimeAs = new QComboBox;
  cbShowTimeAs->setObjectName(QStringLiteral("cbShowTimeAs"));
  for (const char* s : {"Libero", "Provvisorio", "Occupato", "Fuori sede"}) cbShowTimeAs->addItem(QString::fromUtf8(s));
  meMessage = new QPlainTextEdit;
  meMessage->setObjectName(QStringLiteral("meMessage"));
  meMessage->installEventFilter(this);
  btnOk = new QPushButton(QStringLiteral("OK"));
  btnOk->setObjectName(QStringLiteral("btnOk"));
  btnOk->setDefault(true);
  btnCancel = new QPushButton(QStringLiteral("Annulla"));
  btnCancel->setObjectName(QStringLiteral("btnCancel"));
  btnDelete = new QPushButton(QStringLiteral("Elimina"));
  btnDelete->setObjectName(QStringLiteral("btnDelete"));
  btnRecurrence = new QPushButton(QStringLiteral("Ricorrenza"));
  btnRecurrence->setObjectName(QStringLiteral("btnRecurrence"));
}

// Done and private marks, category, the linked practice and activity.
void EditorEventoForm::creaControlliCollegamento() {
  cxCheckBoxDONE = new QCheckBox(QStringLiteral("Segna come già fatto"));
  cxCheckBoxDONE->setObjectName(QStringLiteral("cxCheckBoxDONE"));
  cxCheckBoxPRIVATO = new QCheckBox(QStringLiteral("Privato"));
  cxCheckBoxPRIVATO->setObjectName(QStringLiteral("cxCheckBoxPRIVATO"));
  // A short-lived holder: the widgets it made outlive it and the form keeps their pointers.
  // legameUi_ stays instead, because it shows and hides its controls later.
  const ControlliCategoria categoria("cxImageComboBoxCATEGORIE", "SpeedButtonCATEGORIE", "SpeedButtonELIMINACAT");
  cxImageComboBoxCATEGORIE = categoria.elenco;
  SpeedButtonCATEGORIE = categoria.scegli;
  SpeedButtonELIMINACAT = categoria.elimina;
  cxButtonEditPRATICA = legameUi_.pratica;
  ButtonPRATICA = legameUi_.sceltaPratica;
  cxButtonEditIDLINK = legameUi_.codice;
  ButtonITER = legameUi_.iter;
  ButtonREGISTRO = legameUi_.registro;
  ButtonNOLINK = legameUi_.nessuno;
  SpeedButtonSPESE = new QPushButton(QStringLiteral("Prestazioni"));
  SpeedButtonSPESE->setObjectName(QStringLiteral("SpeedButtonSPESE"));
  cxGroupBoxATTIVITA = new QGroupBox(QStringLiteral(" Attività correlata all'evento "));
  cxGroupBoxATTIVITA->setObjectName(QStringLiteral("cxGroupBoxATTIVITA"));
  cxGroupBoxATTIVITA->setToolTip(QStringLiteral("Visualizza attività correlata"));
  cxMemoATTIVITA = new QPlainTextEdit;
  cxMemoATTIVITA->setObjectName(QStringLiteral("cxMemoATTIVITA"));
  cxMemoATTIVITA->setReadOnly(true);
  cxMemoATTIVITA->setToolTip(QStringLiteral("Visualizza dettaglio"));
  cxMemoATTIVITA->setMaximumHeight(48);
  // Mouse events of a scrolling text widget arrive at its viewport, so the filter for the double
  // click is installed there.
  cxMemoATTIVITA->viewport()->installEventFilter(this);
  (new QVBoxLayout(cxGroupBoxATTIVITA))->addWidget(cxMemoATTIVITA);
}

void EditorEventoForm::disponi() {
  auto* g = new QGridLayout;
  // The row number advances with the last item placed on a row, hence r++ there and plain r before
  // it.
  int r = 0;
  // Each caption names its field (and gives it to the keyboard and to screen readers).
  const auto didascalia = [](const char* t, QWidget* campo) {
    QLabel* l = etichetta(t);
    l->setBuddy(campo);
    return l;
  };
  g->addWidget(didascalia("Oggetto:", teSubject), r, 0);
  g->addWidget(teSubject, r++, 1, 1, 4);
  g->addWidget(didascalia("Luogo:", teLocation), r, 0);
  g->addWidget(teLocation, r, 1, 1, 2);
  g->addWidget(etichetta("Categoria:"), r, 3);
  auto* cat = new QHBoxLayout;
  cat->addWidget(cxImageComboBoxCATEGORIE, 1);
  cat->addWidget(SpeedButtonCATEGORIE);
  cat->addWidget(SpeedButtonELIMINACAT);
  g->addLayout(cat, r++, 4);
  g->addWidget(didascalia("Inizio:", deStart), r, 0);
  g->addWidget(deStart, r, 1);
  g->addWidget(teStart, r, 2);
  g->addWidget(cbAllDayEvent, r++, 3, 1, 2);
  g->addWidget(didascalia("Fine:", deEnd), r, 0);
  g->addWidget(deEnd, r, 1);
  g->addWidget(teEnd, r++, 2);
  g->addWidget(etichetta("Ricorrenza:"), r, 0);
  g->addWidget(lbRecurrencePattern, r++, 1, 1, 4);
  g->addWidget(cbReminder, r, 0);
  g->addWidget(cbReminderMinutes, r, 1);
  g->addWidget(etichetta("Mostra come:"), r, 2);
  g->addWidget(cbShowTimeAs, r, 3);
  g->addWidget(cbResources, r++, 4);
  g->addWidget(etichetta("Completamento:"), r, 0);
  g->addWidget(seTaskComplete, r, 1);
  g->addWidget(cbTaskStatus, r, 2);
  g->addWidget(cxCheckBoxDONE, r, 3);
  g->addWidget(cxCheckBoxPRIVATO, r++, 4);
  g->addWidget(etichetta("Pratica correlata:"), r, 0);
  auto* pr = new QHBoxLayout;
  pr->addWidget(cxButtonEditPRATICA, 1);
  pr->addWidget(ButtonPRATICA);
  g->addLayout(pr, r, 1, 1, 2);
  auto* co = new QHBoxLayout;
  co->addWidget(cxButtonEditIDLINK, 1);
  co->addWidget(ButtonITER);
  co->addWidget(ButtonREGISTRO);
  co->addWidget(ButtonNOLINK);
  g->addLayout(co, r, 3);
  g->addWidget(SpeedButtonSPESE, r++, 4);
  auto* basso = new QHBoxLayout;
  basso->addWidget(btnRecurrence);
  basso->addWidget(btnDelete);
  basso->addStretch(1);
  basso->addWidget(btnOk);
  basso->addWidget(btnCancel);
  // Installing the layout makes the form the parent of the widgets placed in it, which had none
  // until now. A control left out of the layouts would have no owner and would not appear in the
  // form.
  auto* l = new QVBoxLayout(this);
  l->addLayout(g);
  l->addWidget(cxGroupBoxATTIVITA);
  l->addWidget(meMessage, 1);
  l->addLayout(basso);
  resize(720, 560);
}

void EditorEventoForm::collega() {
  for (QWidget* w : {static_cast<QWidget*>(teSubject), static_cast<QWidget*>(teLocation), static_cast<QWidget*>(cxButtonEditPRATICA)})
    w->installEventFilter(this);
  connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);
  connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(btnDelete, &QPushButton::clicked, this, &EditorEventoForm::elimina);
  connect(btnRecurrence, &QPushButton::clicked, this, &EditorEventoForm::modificaRicorrenza);
  connect(cbAllDayEvent, &QCheckBox::toggled, this, [this](bool v) {
    teStart->setEnabled(!v);
    teEnd->setEnabled(!v);
  });
  connect(cbReminder, &QCheckBox::toggled, cbReminderMinutes, &QWidget::setEnabled);
  // A change of the start may shift the end, so it goes through seguiInizio; a change of the end
  // or of the all-day mark just needs the recurrence text brought up to date.
  connect(deStart, &shared::EditorData::dateChanged, this, &EditorEventoForm::seguiInizio);
  connect(teStart, &shared::EditorOra::timeChanged, this, &EditorEventoForm::seguiInizio);
  connect(deEnd, &shared::EditorData::dateChanged, this, &EditorEventoForm::aggiornaRicorrenza);
  connect(teEnd, &shared::EditorOra::timeChanged, this, &EditorEventoForm::aggiornaRicorrenza);
  connect(cbAllDayEvent, &QCheckBox::toggled, this, &EditorEventoForm::aggiornaRicorrenza);
  connect(SpeedButtonCATEGORIE, &QToolButton::clicked, this, &EditorEventoForm::scegliCategoria);
  connect(SpeedButtonELIMINACAT, &QToolButton::clicked, this, &EditorEventoForm::eliminaCategoria);
  connect(cxButtonEditPRATICA, &QLineEdit::editingFinished, this, &EditorEventoForm::uscitaPratica);
  connect(ButtonITER, &QToolButton::clicked, this, &EditorEventoForm::associaIter);
  connect(ButtonREGISTRO, &QToolButton::clicked, this, &EditorEventoForm::associaRegistro);
  connect(ButtonNOLINK, &QToolButton::clicked, this, &EditorEventoForm::eliminaCollegamento);
  connect(SpeedButtonSPESE, &QPushButton::clicked, this, &EditorEventoForm::prestazioni);
  connect(ButtonPRATICA, &QToolButton::clicked, this, [this] {
    // Nothing is touched when the picker returns false. After a choice the description, the code
    // row and the memo are refreshed together, because they are drawn from the same `legame`.
    if (!legame.scegliPratica()) return;
    cxButtonEditPRATICA->setText(shared::DescrizionePratica(legame.pratica, false, true, false));
    mostraCodice();
    aggiornaAttivita();
  });
}

bool EditorEventoForm::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::KeyPress) {
    const auto* k = static_cast<QKeyEvent*>(e);
    // Enter is consumed here and moves to the next control; with Ctrl held it is passed on. In the
    // practice field the typed text is resolved first. Passed on from a line edit, the key would
    // make the dialog press its default button.
    if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && !(k->modifiers() & Qt::ControlModifier)) {
      if (o == cxButtonEditPRATICA) uscitaPratica();
      focusNextChild();
      return true;
    }
  }
  if (o == cxMemoATTIVITA->viewport() && e->type() == QEvent::MouseButtonDblClick) {
    apriAttivita();
    return true;
  }
  return QDialog::eventFilter(o, e);
}

// ---- loading and showing ----

// A new start moves the end by as much: the event keeps its length.
void EditorEventoForm::seguiInizio() {
  const QDateTime inizio(deStart->date(), teStart->time());
  // The end is shifted by the distance between the old start and the new one. With 09:00 to 10:30
  // shown and the start moved to 11:00, secsTo gives 7200 and the end becomes 12:30; across
  // midnight the end date moves too.
  if (inizioMostrato_.isValid() && inizio.isValid()) {
    const QDateTime fine = QDateTime(deEnd->date(), teEnd->time()).addSecs(inizioMostrato_.secsTo(inizio));
    // The end's own signals are held back, since they would rewrite the recurrence text with half
    // of the new end; the call at the bottom does it once with both halves.
    const QSignalBlocker b1(deEnd), b2(teEnd);
    deEnd->setDate(fine.date());
    teEnd->setTime(fine.time());
  }
  if (inizioMostrato_.isValid()) inizioMostrato_ = inizio;
  aggiornaRicorrenza();
}

void EditorEventoForm::scriviOrari() {
  SchedulerEvent& e = *evento_;
  const bool giornata = cbAllDayEvent->isChecked();
  const QDateTime inizio(deStart->date(), giornata ? QTime(0, 0) : teStart->time());
  QDateTime fine(deEnd->date(), giornata ? QTime(0, 0) : teEnd->time());
  // The finish of an all-day event is exclusive: 10 to 12 March on screen is stored as 10 March
  // 00:00 to 13 March 00:00. CaricaValoriEvento takes the day off again.
  if (giornata) fine = fine.addDays(1);
  e.SetAllDayEvent(giornata);
  e.SetStart(DataOraDa(inizio));
  e.SetFinish(DataOraDa(fine));
}

// A series moves with its first event: the text says the typed times and first day.
void EditorEventoForm::aggiornaRicorrenza() {
  // Skipped while the date fields are being filled, when the event would receive a mix of old and
  // new times, and for an event that is not the pattern of a series.
  if (!inizioMostrato_.isValid() || evento_->EventType() != EventType::etPattern || !deStart->date().isValid() ||
      !deEnd->date().isValid())
    return;
  // The text is worked out from the event and not from the controls, so the typed times go into
  // the event first.
  scriviOrari();
  lbRecurrencePattern->setText(testoRicorrenza());
}

QString EditorEventoForm::testoRicorrenza() const {
  if (evento_->EventType() != EventType::etPattern) return QStringLiteral("Nessuna ricorrenza");
  return RecurrenceDescriptionProc() ? RecurrenceDescriptionProc()(evento_->RecurrenceInfo(), true)
                                     : GetRecurrenceDescription(evento_->RecurrenceInfo(), true);
}

// Fills the controls from the event, at construction and again when conferma reloads an event
// changed elsewhere. It must therefore bear being run twice on the same controls.
void EditorEventoForm::CaricaValoriEvento() {
  SchedulerEvent& e = *evento_;
  teSubject->setText(e.Caption());
  teLocation->setText(e.Location());
  const QDateTime inizio = DataOraQt(e.Start());
  QDateTime fine = DataOraQt(e.Finish());
  cbAllDayEvent->setChecked(e.AllDayEvent());
  // Turns the exclusive finish into the last day shown: 13 March 00:00 appears as 12 March. The
  // test on the dates keeps an event that starts and ends at the same midnight from showing an end
  // before its start.
  if (e.AllDayEvent() && fine.time() == QTime(0, 0) && fine.date() > inizio.date()) fine = fine.addDays(-1);
  // An invalid start stops seguiInizio and aggiornaRicorrenza from reacting to the setters below;
  // otherwise the first of them could already shift the end and write half-loaded times into the
  // event.
  inizioMostrato_ = {};
  deStart->setDate(inizio.date());
  teStart->setTime(inizio.time());
  deEnd->setDate(fine.date());
  teEnd->setTime(fine.time());
  inizioMostrato_ = QDateTime(deStart->date(), teStart->time());
  teStart->setEnabled(!e.AllDayEvent());
  teEnd->setEnabled(!e.AllDayEvent());
  seTaskComplete->setValue(e.TaskComplete());
  // A status outside the list is brought to its nearest end, so 7 would show the last entry, index
  // 4.
  cbTaskStatus->setCurrentIndex(qBound(0, int(e.TaskStatus()), 4));
  lbRecurrencePattern->setText(testoRicorrenza());
  cbReminder->setChecked(e.Reminder());
  cbReminderMinutes->setEnabled(e.Reminder());
  int minuti = e.ReminderMinutesBeforeStart();
  // A negative number is replaced by 15. A number missing from the list gets its own entry: 45 is
  // appended at index 14, after the fourteen standard ones, so that saving gives back 45 and not a
  // neighbour.
  if (minuti < 0) minuti = 15;
  int i = cbReminderMinutes->findData(minuti);
  if (i < 0) {
    cbReminderMinutes->addItem(testoMinuti(minuti), minuti);
    i = cbReminderMinutes->count() - 1;
  }
  cbReminderMinutes->setCurrentIndex(i);
  cbShowTimeAs->setCurrentIndex(qBound(0, e.State(), 3));
  meMessage->setPlainText(e.Message());
  // Emptied first, or a reload would list the users twice.
  cbResources->clear();
  CaricaUtenti(cbResources);
  // A resource that matches no user gives index -1, and SalvaValoriEvento then leaves the event's
  // resource as it is.
  cbResources->setCurrentIndex(cbResources->findData(e.ResourceID()));
  btnDelete->setEnabled(!nuovo_);

  // The program's fields.
  fattoIniziale_ = vero(e.CustomField(QStringLiteral("DONE")));
  // The two initial marks tell at saving time whether the user changed them: the effects of DONE
  // on the linked activity follow a change, not a mere save.
  privatoIniziale_ = vero(e.CustomField(QStringLiteral("PRIVATE")));
  cxCheckBoxDONE->setChecked(fattoIniziale_);
  cxCheckBoxPRIVATO->setChecked(privatoIniziale_);
  const QVariant categoria = e.CustomField(QStringLiteral("CATEGORIA"));
  if (!categoria.isNull()) {
    // The event's label colour is taken just when there is a category; without one the default
    // colour is used.
    cValoreCategoria = categoria.toString();
    nColoreCategoria = e.LabelColor();
  } else {
    cValoreCategoria.clear();
    nColoreCategoria = ColoreEtichettaPredefinito;
  }
  legame.tipo = e.CustomField(QStringLiteral("TIPOLINK")).toInt();
  legame.pratica = e.CustomField(QStringLiteral("IDLINK2")).toLongLong();
  // An activity link counts only under a practice: with no practice it is read as 0.
  legame.link = legame.pratica > 0 ? e.CustomField(QStringLiteral("IDLINK")).toLongLong() : 0;
  if (legame.pratica <= 0) {
    cxButtonEditPRATICA->clear();
  } else {
    cxButtonEditPRATICA->setText(shared::DescrizionePratica(legame.pratica, false, true, false));
  }
  mostraCodice();
  cxButtonEditPRATICA->setEnabled(legame.praticaModificabile());
}

void EditorEventoForm::modificaRicorrenza() {
  // The recurrence editor reads the times from the event: the typed ones go there
  // first, and only what the recurrence changes comes back.
  SalvaValoriEvento();
  if (!EseguiEditorRicorrenza(*evento_, this)) return;
  const QDateTime inizio = DataOraQt(evento_->Start());
  QDateTime fine = DataOraQt(evento_->Finish());
  if (evento_->AllDayEvent() && fine.time() == QTime(0, 0) && fine.date() > inizio.date()) fine = fine.addDays(-1);
  inizioMostrato_ = {};  // the times come from the recurrence: the end does not follow the start here
  deStart->setDate(inizio.date());
  teStart->setTime(inizio.time());
  deEnd->setDate(fine.date());
  teEnd->setTime(fine.time());
  inizioMostrato_ = QDateTime(deStart->date(), teStart->time());
  lbRecurrencePattern->setText(testoRicorrenza());
  // The pattern is shown by a label, which the user cannot edit, so the form is marked as changed
  // here.
  segnaModificata();
}

void EditorEventoForm::mostraCodice() {
  legameUi_.mostra(legame, true);
  SpeedButtonSPESE->setVisible(legame.mostraPrestazioni());
}

void EditorEventoForm::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // A form can be shown more than once. The preparation runs on the first showing, or a later one
  // would reset the initial marks over the user's changes.
  if (mostrato_) return;
  mostrato_ = true;
  lCategoriaDaElenco = false;
  lIdLinkModified = false;
  CaricaCategorie(cxImageComboBoxCATEGORIE);
  selezionaCategoria(cValoreCategoria);
  // Recorded after the list is filled and the stored category selected; an index taken earlier
  // would make the save see a change that nobody made.
  categoriaIniziale_ = cxImageComboBoxCATEGORIE->currentIndex();
  aggiornaAttivita();
  const bool prestazioni = shared::UtenteAbilitato(kDirittoPrestazioni, 1);
  const auto& servizi = shared::ServiziAree::registroPratiche();
  cxButtonEditPRATICA->setEnabled(prestazioni);
  // The right alone is not enough for this button: the service behind it must have been registered
  // too. The same goes for the step and expense buttons.
  ButtonPRATICA->setEnabled(prestazioni && bool(servizi.registroPratiche));
  cxButtonEditIDLINK->setEnabled(prestazioni);
  ButtonITER->setEnabled(prestazioni && bool(servizi.selezionaIter));
  ButtonREGISTRO->setEnabled(prestazioni);
  ButtonNOLINK->setEnabled(prestazioni);
  SpeedButtonSPESE->setEnabled(prestazioni && bool(servizi.imputaSpese));
  seguiTutto();
  impostaModificata(false);  // what was loaded is no change
}

void EditorEventoForm::selezionaCategoria(const QString& descrizione) {
  cxImageComboBoxCATEGORIE->setCurrentIndex(descrizione.isEmpty() ? -1 : cxImageComboBoxCATEGORIE->findText(descrizione));
}

void EditorEventoForm::aggiornaAttivita() {
  // A non-empty SOFTWARELINK wins over the description of the linked activity.
  const QString programma = evento_->CustomField(QStringLiteral("SOFTWARELINK")).toString();
  if (!programma.isEmpty()) {
    cxMemoATTIVITA->setPlainText(programma);
    cxGroupBoxATTIVITA->setEnabled(true);
    return;
  }
  const QString testo = legame.descrizione();
  cxMemoATTIVITA->setPlainText(testo);
  cxGroupBoxATTIVITA->setEnabled(!testo.isEmpty());
}

// ---- buttons ----

void EditorEventoForm::scegliCategoria() {
  // The choice comes back as name, tab, colour: "Riunione", a tab and "255" give the name
  // "Riunione" and the colour 255. An empty answer means nothing was chosen.
  const QString scelta = EseguiTabellaCategorieScheduler(true, false);
  if (!scelta.isEmpty()) {
    cValoreCategoria = scelta.section(QLatin1Char('\t'), 0, 0);
    nColoreCategoria = scelta.section(QLatin1Char('\t'), 1).toInt();
    // The list is about to be refilled, so its indexes may no longer compare with
    // categoriaIniziale_; the flag makes SalvaValoriEvento write the category regardless.
    lCategoriaDaElenco = true;
  } else if (cxImageComboBoxCATEGORIE->currentIndex() >= 0) {
    // With no choice made, the current selection is noted by name so that it can be found again
    // after the refill.
    cValoreCategoria = cxImageComboBoxCATEGORIE->currentText();
  }
  CaricaCategorie(cxImageComboBoxCATEGORIE);
  selezionaCategoria(cValoreCategoria);
}

void EditorEventoForm::eliminaCategoria() {
  segnaModificata();
  // For index -1 SalvaValoriEvento writes cValoreCategoria and nColoreCategoria, so both are reset
  // here along with the selection.
  cxImageComboBoxCATEGORIE->setCurrentIndex(-1);
  cValoreCategoria.clear();
  nColoreCategoria = ColoreEtichettaPredefinito;
  lCategoriaDaElenco = true;
}

void EditorEventoForm::uscitaPratica() {
  // On false the text stands for no practice and the field is emptied. The code row and the memo
  // are refreshed in both cases, as the link may have changed.
  if (!legame.escePratica(cxButtonEditPRATICA->text())) cxButtonEditPRATICA->clear();
  mostraCodice();
  aggiornaAttivita();
}

void EditorEventoForm::associaIter() {
  // Set before the attempt, whatever its outcome. On its own it has no effect at saving, which
  // also asks for a link of the step type with an id above 0.
  lIdLinkModified = true;
  segnaModificata();
  if (legame.associaIter()) mostraCodice();
  aggiornaAttivita();
}

void EditorEventoForm::associaRegistro() {
  lIdLinkModified = true;
  segnaModificata();
  // The register entry is built from this form's texts and date, so `legame` receives a function
  // that makes it and not a finished id.
  if (legame.associaRegistro([this] { return InserisciRegistroContatti(); })) mostraCodice();
  aggiornaAttivita();
}

void EditorEventoForm::eliminaCollegamento() {
  lIdLinkModified = true;
  segnaModificata();
  if (legame.eliminaCollegamento()) mostraCodice();
  aggiornaAttivita();
}

qint64 EditorEventoForm::InserisciRegistroContatti() {
  QString descrizione = teSubject->text();
  // Subject and message are joined by CR LF, the break TestoMemo uses between lines; with an empty
  // message the subject stands alone.
  if (!meMessage->toPlainText().isEmpty()) descrizione += QStringLiteral("\r\n") + TestoMemo(meMessage);
  // The namespace is spelled out because the member of the same name would otherwise hide the free
  // function.
  return agenda::InserisciRegistroContatti(
      legame.pratica, QDateTime(deStart->date(), cbAllDayEvent->isChecked() ? QTime(0, 0) : teStart->time()), descrizione);
}

// The parent under which expense rows are stored: the linked activity, else the practice with its
// sign turned, else 0. With practice 120 and link 45 it is 45; without the link, -120. The minus
// keeps practice numbers apart from activity ids in the PADRE column.
qint64 EditorEventoForm::padreSpese() const {
  // isVisibleTo asks whether the field would show along with the form, so the answer does not
  // depend on the form being on screen.
  if (cxButtonEditIDLINK->isVisibleTo(this) && legame.link >= 1 && legame.pratica >= 1) return legame.link;
  if (legame.pratica > 0) return -legame.pratica;
  return 0;
}

void EditorEventoForm::prestazioni() {
  const auto& imputa = shared::ServiziAree::registroPratiche().imputaSpese;
  const qint64 padre = padreSpese();
  if (!imputa || padre == 0) return;
  if (imputa(evento_->CustomField(QStringLiteral("IDSPESE")).toString(), legame.pratica, padre, deStart->date())) {
    // The expense rows are not fields of the event, so both the event and the form are told of the
    // change.
    evento_->SetModified(true);
    segnaModificata();
  }
}

void EditorEventoForm::apriAttivita() {
  if (legame.link <= 0) {
    // With no linked activity the memo may hold a path, which is opened only if it exists on disk;
    // ordinary text has no effect.
    const QString percorso = cxMemoATTIVITA->toPlainText().trimmed();
    // Only documents: the opener refuses programs and scripts.
    if (!percorso.isEmpty() && QFileInfo::exists(percorso)) shared::ApriFile(percorso);
    return;
  }
  const shared::ServiziAzioniRecord& servizi = shared::ServiziAree::azioniRecord();
  if (legame.tipo == TipoLinkRegistro) {
    if (servizi.dettaglioRegistro && servizi.dettaglioRegistro(legame.link, shared::ChiamanteRegistro::Agenda)) aggiornaAttivita();
  } else if (legame.tipo == TipoLinkIter && legame.pratica > 0) {
    // The practice's page is asked for by its negated number, -120 for practice 120, and the
    // editor then closes.
    if (servizi.apriPagina) servizi.apriPagina(int(-legame.pratica));
    reject();
  }
}

// ---- saving ----

void EditorEventoForm::SalvaValoriEvento() {
  SchedulerEvent& e = *evento_;
  // The stock values.
  e.SetCaption(teSubject->text());
  e.SetLocation(teLocation->text());
  // Compared in the CR LF form in which it would be stored, so an untouched message with those
  // breaks is not written again.
  if (TestoMemo(meMessage) != e.Message()) e.SetMessage(TestoMemo(meMessage));
  const bool giornata = cbAllDayEvent->isChecked();
  // The same bounds that scriviOrari puts into the event, kept here as dates for the calls that
  // act on the linked activity.
  const QDateTime inizio(deStart->date(), giornata ? QTime(0, 0) : teStart->time());
  QDateTime fine(deEnd->date(), giornata ? QTime(0, 0) : teEnd->time());
  if (giornata) fine = fine.addDays(1);
  scriviOrari();
  e.SetState(cbShowTimeAs->currentIndex());
  e.SetTaskComplete(seTaskComplete->value());
  e.SetTaskStatus(SchedulerEventTaskStatus(cbTaskStatus->currentIndex()));
  e.SetReminder(cbReminder->isChecked());
  e.SetReminderMinutesBeforeStart(cbReminderMinutes->currentData().toInt());
  // Comes after scriviOrari because it counts back from the start just written: 09:00 with 30
  // minutes gives 08:30.
  if (cbReminder->isChecked()) e.SetReminderDate(e.Start() - cbReminderMinutes->currentData().toInt() * UnMinuto);
  if (cbResources->currentIndex() >= 0) e.SetResourceID(cbResources->currentData());

  // 1. A step chosen in the editor goes to the agenda shown, due on the event's day.
  if (lIdLinkModified && legame.tipo == TipoLinkIter && legame.link > 0) EffettoCollegamentoIter(legame.link, inizio);
  // 2. Done.
  if (cxCheckBoxDONE->isChecked() != fattoIniziale_) {
    const bool fatto = cxCheckBoxDONE->isChecked();
    e.SetCustomFieldValueByName(QStringLiteral("DONE"), fatto);
    if (legame.link > 0) {
      // The event's length is passed on only for a step being marked done. An all-day event is
      // left out, as its finish less its start would count whole days.
      if (legame.tipo == TipoLinkIter && fatto && !giornata)
        if (const auto& ore = shared::ServiziAree::registroPratiche().impostaOreTimer)
          ore(legame.link, e.Caption(), e.Finish() - e.Start());
      EffettoFattoEvento(legame.tipo, legame.link, fatto, inizio, fine, DataOraQt(Adesso()));
    }
  }
  // 3. Private.
  if (cxCheckBoxPRIVATO->isChecked() != privatoIniziale_ || nuovo_)
    e.SetCustomFieldValueByName(QStringLiteral("PRIVATE"), cxCheckBoxPRIVATO->isChecked());
  // 4. Category.
  if (cxImageComboBoxCATEGORIE->currentIndex() != categoriaIniziale_ || lCategoriaDaElenco) {
    const int i = cxImageComboBoxCATEGORIE->currentIndex();
    if (i < 0) {
      e.SetCustomFieldValueByName(QStringLiteral("CATEGORIA"), cValoreCategoria);
      e.SetLabelColor(nColoreCategoria);
    } else {
      e.SetCustomFieldValueByName(QStringLiteral("CATEGORIA"), cxImageComboBoxCATEGORIE->itemText(i));
      e.SetLabelColor(cxImageComboBoxCATEGORIE->itemData(i).toInt());
    }
  }
  // 5. The link, where it differs.
  const auto scrivi = [&](const char* campo, const QVariant& v) {
    if (e.CustomField(QLatin1String(campo)) != v) e.SetCustomFieldValueByName(QLatin1String(campo), v);
  };
  scrivi("IDLINK", legame.link);
  scrivi("IDLINK2", legame.pratica);
  scrivi("TIPOLINK", legame.tipo);
}

// Brings the expense rows from the memory table into ITER and rewrites the event's list of ids.
// conferma calls it after the controls are read and before the post, so that IDSPESE is stored
// with the event itself. Without the memory table there is nothing to bring over: the result is
// true and the list stays.
bool EditorEventoForm::scriviSpese(QString* errore) {
  shared::DatiMainForm* m = dati();
  if (!m || !m->SessionDATA.memoryTableExists(kSpese)) return true;
  db::Session& s = m->SessionDATA;
  const QString mem = s.memoryTableSql(kSpese);
  const qint64 padre = padreSpese();
  QList<qint64> nuovaLista;
  QSet<qint64> inTabella;
  {
    db::Query q(&s);
    // Rows not flagged as new already have their counterpart in ITER; a null flag counts as not
    // new. The enclosing block ends this query before the writing starts.
    q.setSql(QStringLiteral("SELECT IDUNICO FROM %1 WHERE NUOVORECORD IS NULL OR NUOVORECORD = %2")
                 .arg(mem, s.dialect().boolLiteral(false)));
    if (!q.open(errore)) return false;
    for (; !q.eof(); q.next()) inTabella.insert(q.value(0).toLongLong());
  }
  // The rows listed before: kept and updated, or gone and deleted.
  for (qint64 id : LeggiIdSpese(evento_->CustomField(QStringLiteral("IDSPESE")))) {
    // With 7, 8 and 9 listed on the event and 7 and 9 left in the table, 8 is deleted from ITER, 7
    // and 9 are updated, and the new list starts as 7, 9.
    if (!inTabella.contains(id)) {
      if (!s.execute(QStringLiteral("DELETE FROM ITER WHERE IDUNICO = ?"), {id}, errore)) return false;
      continue;
    }
    // The id is bound twice, once for each side of the join, so that the row is updated from its
    // own copy and from no other.
    if (!s.execute(QStringLiteral("UPDATE ITER SET FATTODA = M.FATTODA, TIPODSP = M.TIPODSP, DESCRIZIONE = M.DESCRIZIONE, "
                                  "UNITA = M.UNITA, QUANTITA = M.QUANTITA, UNITARIO = M.UNITARIO, TOTALE = M.TOTALE FROM %1 M "
                                  "WHERE M.IDUNICO = ? AND ITER.IDUNICO = ?")
                       .arg(mem),
                   {id, id}, errore))
      return false;
    nuovaLista.append(id);
  }
  // The rows added, marked until their ids are read back.
  const QString nuove = QStringLiteral("NUOVORECORD = %1").arg(s.dialect().boolLiteral(true));
  // The database assigns the ids, so new rows go in with the marker in LOCALITA and -1 in ORDINE,
  // both replaced below. The casts give the bound values a type, since a parameter in a SELECT
  // list has no column to take it from.
  if (!s.execute(QStringLiteral("INSERT INTO ITER (PADRE, ORDINE, LOCALITA, IDPRATICA, TIPODSP, FATTODA, QUANTITA, UNITARIO, "
                                "TOTALE, DESCRIZIONE, UNITA, FATTOIL) SELECT CAST(? AS INTEGER), -1, ?, CAST(? AS INTEGER), TIPODSP, FATTODA, QUANTITA, UNITARIO, "
                                "TOTALE, DESCRIZIONE, UNITA, FATTOIL FROM %1 WHERE %2")
                     .arg(mem, nuove),
                 {padre, kMarcatore, legame.pratica}, errore))
    return false;
  db::Query q(&s);
  q.setSql(QStringLiteral("SELECT IDUNICO FROM ITER WHERE PADRE = ? AND LOCALITA = ? ORDER BY IDUNICO"));
  q.addBind(padre);
  q.addBind(kMarcatore);
  if (!q.open(errore)) return false;
  bool inserite = false;
  for (; !q.eof(); q.next()) {
    nuovaLista.append(q.value(0).toLongLong());
    inserite = true;
  }
  // The marker must go, or the next save under the same parent would collect these rows again as
  // new. ORDINE becomes the row's own id, so row 31 gets 31.
  if (inserite &&
      (!s.execute(QStringLiteral("UPDATE ITER SET LOCALITA = '' WHERE PADRE = ? AND LOCALITA = ?"), {padre, kMarcatore}, errore) ||
       !s.execute(QStringLiteral("UPDATE ITER SET ORDINE = IDUNICO WHERE PADRE = ? AND ORDINE = -1"), {padre}, errore)))
    return false;
  evento_->SetCustomFieldValueByName(QStringLiteral("IDSPESE"), ScriviIdSpese(nuovaLista));
  return true;
}

bool EditorEventoForm::conferma() {
  QString errata;
  if (!shared::VerificaEditoriDataOra(this, &errata)) {
    shared::MessaggioErrore(errata);
    return false;
  }
  // An end equal to the start is accepted: with a start at 09:00, 09:00 passes and 08:59 does not.
  if (QDateTime(deEnd->date(), teEnd->time()) < QDateTime(deStart->date(), teStart->time()) && !cbAllDayEvent->isChecked()) {
    shared::MostraMessaggio(QStringLiteral("La data di fine deve essere successiva a quella di inizio."));
    return false;
  }
  shared::DatiMainForm* m = dati();
  SchedulerStorage* storage = dynamic_cast<SchedulerStorage*>(evento_->Storage());
  // A new event has no stored row to compare with, so the check is for existing ones.
  if (QVariant stampa; !nuovo_ && ModificatoAltrove(*evento_, &stampa)) {
    switch (ChiediModificaAltrove()) {
      case RispostaModificaAltrove::Sovrascrivi:
        // This copy now stands on the other workstation's write: posting overwrites it.
        evento_->SetCustomFieldValueByName(QStringLiteral("LASTUPDATE"), stampa);
        break;
      case RispostaModificaAltrove::Ricarica:
        // The stored event, shown afresh; the editor stays open on it.
        riprendiDopoErrore(storage);
        // The reload replaces evento_. If the event turned out to be deleted, the form is already
        // closed and there is nothing to load.
        if (chiuso_) return false;
        CaricaValoriEvento();
        selezionaCategoria(cValoreCategoria);
        categoriaIniziale_ = cxImageComboBoxCATEGORIE->currentIndex();
        aggiornaAttivita();
        impostaModificata(false);
        return false;
      case RispostaModificaAltrove::Annulla:
        return false;  // back to what was typed
    }
  }
  QString errore;
  bool ok = m != nullptr;
  if (ok) {
    // The event and its expense rows: both or neither.
    db::Transaction t(m->SessionDATA, QStringLiteral("salvataggio evento"));
    SalvaValoriEvento();
    ok = scriviSpese(&errore);
    if (ok) {
      // Post and EndEditing report a failure through the storage: an error left from earlier is
      // cleared before them, and the text is read after.
      if (storage) storage->SegnalaErrore(QString());
      if (nuovo_) evento_->Post();
      else evento_->EndEditing();
      if (storage && !storage->UltimoErrore().isEmpty()) {
        errore = storage->UltimoErrore();
        ok = false;
      }
    }
    // The commit is tried only when the steps before it succeeded, and its own failure counts as a
    // failed save.
    ok = ok && t.commit(&errore);
  }
  // Dropped on success and failure alike. The other table goes only after a successful commit,
  // since a second attempt reads it again.
  eliminaMemoria(kNuoveSpese);
  if (!ok) {
    shared::MessaggioErrore(QStringLiteral("L'evento non è stato salvato: le modifiche restano nella finestra, "
                                           "correggerle e confermare di nuovo oppure annullare"),
                            errore);
    riprendiDopoErrore(storage);
    return false;
  }
  eliminaMemoria(kSpese);
  // Tells annulla and the destructor that there is no edit left to cancel.
  chiuso_ = true;
  return true;
}

void EditorEventoForm::riprendiDopoErrore(SchedulerStorage* storage) {
  // Nothing was written. The storage read the typed values into its copy of the event:
  // it reads the archive again, and the editor edits the event afresh, keeping every
  // control as the user left it.
  const QVariant id = nuovo_ ? QVariant() : evento_->ID();
  // The id is read before the refresh, because the refresh may replace the event objects and
  // evento_ could then no longer be asked for it.
  SchedulerDBStorage* s = ServiziAgenda::Storage();
  if (s) {
    // Set for this one refresh, then given back its former value, whichever it was.
    const bool prima = std::exchange(shared::AgendaAggiornabile, true);
    s->FullRefresh();
    shared::AgendaAggiornabile = prima;
  }
  SchedulerEvent* e = nullptr;
  if (nuovo_) {
    if (storage) e = storage->createEvent();
    // The fresh event starts from the caller's values. The typed ones are still in the controls
    // and reach it at the next SalvaValoriEvento.
    if (e) e->ImpostaValori(valoriNuovo_);
  } else {
    // Looked up by id among the events just read; null means it is not there any more. With no
    // storage in service the old object is kept.
    e = s ? ServiziAgenda::EventoPerID(id) : evento_;
    if (e) e->BeginEditing();
  }
  if (!e) {
    // The event is no longer in the archive: there is nothing left to edit.
    chiuso_ = true;
    // QDialog's own reject is called, so no override of it runs for an event that is gone.
    QDialog::reject();
    return;
  }
  evento_ = e;
}

void EditorEventoForm::annulla() {
  // EseguiEditorEvento and the destructor both come here; the first call cancels the event and the
  // later ones do nothing.
  if (chiuso_) return;
  chiuso_ = true;
  evento_->Cancel();
  eliminaMemoria(kSpese);
}

void EditorEventoForm::elimina() {
  if (nuovo_ || !shared::ChiediConfermaOK(QStringLiteral("Eliminare l'evento?"))) return;
  // The edit is given up before the deletion, and chiuso_ is set so that the destructor does not
  // cancel an event already deleted.
  evento_->Cancel();
  chiuso_ = true;
  eliminaMemoria(kSpese);
  evento_->Delete();
  QDialog::accept();  // deleted: nothing left to save
}

bool EseguiEditorEvento(SchedulerEvent* evento, bool nuovo) {
  if (!evento) return false;
  EditorEventoForm f(evento, nuovo, dati() ? dati()->finestra : nullptr);
  // A deletion also gives true, because elimina accepts the form. Any other way out cancels the
  // edit while the form still exists.
  const bool ok = f.exec() == QDialog::Accepted;
  if (!ok) f.annulla();
  return ok;
}

void InstallaEditorEventi() {
  // Code that opens an event through this service needs no knowledge of the form; installing again
  // replaces the function.
  ServiziEditorAgenda() = [](SchedulerEvent* evento, bool nuovo) { return EseguiEditorEvento(evento, nuovo); };
}

}  // namespace agenda
