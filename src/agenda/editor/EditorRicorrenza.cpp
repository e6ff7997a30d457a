/*
 * Builds the recurrence dialog for one agenda event and turns its controls into the event's
 * recurrence record and back. The constructor creates four stacked pages, the range group and the
 * buttons, then carica fills them from the record or from a weekly default. OK runs applica, which
 * writes the record, the type and the new times straight into the referenced event and validates
 * them there; the dialog closes if that succeeds. The remove button takes the recurrence off the
 * event and also closes with acceptance. The current page of the stack, not the radio buttons
 * beside it, decides which kind of rule is written.
 */
#include "agenda/editor/EditorRicorrenza.h"

#include "agenda/storage/RecurrenceInfo.h"
#include "agenda/storage/SchedulerEvent.h"
#include "shared/moduli/EditorData.h"
#include "shared/dati/Messaggi.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace agenda {

namespace {
// Monday first, so an index here is QDate::dayOfWeek() - 1 and also the index of the box in
// cbDayOfWeek.
const char* const kGiorni[] = {"lunedì", "martedì", "mercoledì", "giovedì", "venerdì", "sabato", "domenica"};
// The index is the month number less one: "marzo" is 2, stored as 3.
const char* const kMesi[] = {"gennaio", "febbraio", "marzo",     "aprile",  "maggio",   "giugno",
                             "luglio",  "agosto",   "settembre", "ottobre", "novembre", "dicembre"};
// The index plus one is the record's DayNumber for rules by day kind, so "ultimo" is stored as 5.
const char* const kOrdinali[] = {"primo", "secondo", "terzo", "quarto", "ultimo"};
// The day kinds of the monthly and yearly rules, in the drop-down's order.
const DayType kTipi[] = {DayType::dtEveryDay, DayType::dtWeekDay, DayType::dtWeekEndDay, DayType::dtMonday,
                         DayType::dtTuesday,  DayType::dtWednesday, DayType::dtThursday, DayType::dtFriday,
                         DayType::dtSaturday, DayType::dtSunday};
// Must keep the order and length of kTipi: the drop-down shows these names, but applica stores
// kTipi at the chosen index. The length 10 is also written out in indiceTipo and in the elenco
// calls.
const char* const kNomiTipi[] = {"giorno", "giorno feriale", "giorno festivo", "lunedì", "martedì",
                                 "mercoledì", "giovedì", "venerdì", "sabato", "domenica"};
// `voci` must hold at least `n` entries, as nothing here checks it. The names are decoded as UTF-8
// because of their accented letters. The list has no parent until a layout places it on a page.
QComboBox* elenco(const char* const* voci, int n) {
  auto* c = new QComboBox;
  for (int i = 0; i < n; ++i) c->addItem(QString::fromUtf8(voci[i]));
  return c;
}
// A new spin box starts at 0, so with the minimums of 1 used here setRange also moves the value to
// 1.
QSpinBox* numero(int min, int max) {
  auto* s = new QSpinBox;
  s->setRange(min, max);
  return s;
}
// Finds the drop-down row for a stored day kind: dtFriday gives 7, "venerdì". A kind missing from
// kTipi gives row 0, "giorno".
int indiceTipo(DayType t) {
  for (int i = 0; i < 10; ++i)
    if (kTipi[i] == t) return i;
  return 0;
}
// Week-day box i (0 Monday ... 6 Sunday) is the record's bit (i + 1) % 7.
Days bitDelBox(int i) { return BitGiorno((i + 1) % 7); }
}  // namespace

// `evento` is kept by reference and must outlive the form. carica comes last because it writes
// into controls that the page and group builders create.
EditorRicorrenzaForm::EditorRicorrenzaForm(SchedulerEvent& evento, QWidget* parent) : QDialog(parent), evento_(evento) {
  setObjectName(QStringLiteral("cxSchedulerRecurrenceEventEditorROVIVForm"));
  setWindowTitle(QStringLiteral("Ricorrenza evento"));
  rbGiornaliera = new QRadioButton(QStringLiteral("Giornaliera"));
  rbSettimanale = new QRadioButton(QStringLiteral("Settimanale"));
  rbMensile = new QRadioButton(QStringLiteral("Mensile"));
  rbAnnuale = new QRadioButton(QStringLiteral("Annuale"));
  auto* tipi = new QVBoxLayout;
  auto* gruppoTipi = new QButtonGroup(this);
  // The ids 0 to 3 are also the page indexes in Pagine, so the radio buttons and the addWidget
  // calls below must stay in the same order; carica and applica use the same numbers.
  int n = 0;
  for (QRadioButton* r : {rbGiornaliera, rbSettimanale, rbMensile, rbAnnuale}) {
    tipi->addWidget(r);
    gruppoTipi->addButton(r, n++);
  }
  tipi->addStretch(1);
  Pagine = new QStackedWidget;
  Pagine->addWidget(paginaGiornaliera());
  Pagine->addWidget(paginaSettimanale());
  Pagine->addWidget(paginaMensile());
  Pagine->addWidget(paginaAnnuale());
  // idClicked fires on user clicks, not on setChecked, which is why carica sets the page itself as
  // well as the radio button.
  connect(gruppoTipi, &QButtonGroup::idClicked, Pagine, &QStackedWidget::setCurrentIndex);
  QGroupBox* intervallo = gruppoIntervallo();
  QDialogButtonBox* pulsanti = creaPulsanti();

  auto* alto = new QHBoxLayout;
  auto* schema = new QGroupBox(QStringLiteral(" Schema della ricorrenza "));
  auto* lsch = new QHBoxLayout(schema);
  lsch->addLayout(tipi);
  lsch->addWidget(Pagine, 1);
  alto->addWidget(schema);
  auto* l = new QVBoxLayout(this);
  l->addLayout(alto);
  l->addWidget(intervallo);
  l->addWidget(pulsanti);
  carica();
}

// The two radio buttons exclude each other because the layout gives them the same parent, the
// page. The other pages rely on this too, so their choices don't disturb one another.
QWidget* EditorRicorrenzaForm::paginaGiornaliera() {
  auto* giornaliera = new QWidget;
  auto* lg = new QVBoxLayout(giornaliera);
  rbOgniNGiorni = new QRadioButton(QStringLiteral("Ogni"));
  seGiorni = numero(1, 999);
  rbOgniFeriale = new QRadioButton(QStringLiteral("Ogni giorno feriale"));
  auto* r1 = new QHBoxLayout;
  r1->addWidget(rbOgniNGiorni);
  r1->addWidget(seGiorni);
  r1->addWidget(new QLabel(QStringLiteral("giorni")));
  r1->addStretch(1);
  lg->addLayout(r1);
  lg->addWidget(rbOgniFeriale);
  lg->addStretch(1);
  return giornaliera;
}

QWidget* EditorRicorrenzaForm::paginaSettimanale() {
  auto* settimanale = new QWidget;
  auto* ls = new QVBoxLayout(settimanale);
  seSettimane = numero(1, 99);
  auto* r2 = new QHBoxLayout;
  r2->addWidget(new QLabel(QStringLiteral("Ricorre ogni")));
  r2->addWidget(seSettimane);
  r2->addWidget(new QLabel(QStringLiteral("settimane il:")));
  r2->addStretch(1);
  ls->addLayout(r2);
  auto* giorni = new QHBoxLayout;
  for (int i = 0; i < 7; ++i) {
    cbDayOfWeek[i] = new QCheckBox(QString::fromUtf8(kGiorni[i]));
    cbDayOfWeek[i]->setObjectName(QStringLiteral("cbDayOfWeek%1").arg(i + 1));
    giorni->addWidget(cbDayOfWeek[i]);
    // toggled fires for changes made by code as well as by the user, so code that sets these boxes
    // blocks their signals to keep DoChange out.
    connect(cbDayOfWeek[i], &QCheckBox::toggled, this, [this, i] { DoChange(cbDayOfWeek[i]); });
  }
  ls->addLayout(giorni);
  ls->addStretch(1);
  return settimanale;
}

// Two rules share this page: a fixed day every so many months, or an ordinal with a day kind. The
// month interval stands on the first row but applies to both, as applica reads it before looking
// at the radio buttons.
QWidget* EditorRicorrenzaForm::paginaMensile() {
  auto* mensile = new QWidget;
  auto* lm = new QVBoxLayout(mensile);
  rbGiornoDelMese = new QRadioButton(QStringLiteral("Il giorno"));
  seGiornoMese = numero(1, 31);
  seMesi = numero(1, 99);
  rbTipoDelMese = new QRadioButton(QStringLiteral("Il"));
  cbNumeroMese = elenco(kOrdinali, 5);
  cbTipoMese = elenco(kNomiTipi, 10);
  auto* r3 = new QHBoxLayout;
  r3->addWidget(rbGiornoDelMese);
  r3->addWidget(seGiornoMese);
  r3->addWidget(new QLabel(QStringLiteral("ogni")));
  r3->addWidget(seMesi);
  r3->addWidget(new QLabel(QStringLiteral("mesi")));
  r3->addStretch(1);
  auto* r4 = new QHBoxLayout;
  r4->addWidget(rbTipoDelMese);
  r4->addWidget(cbNumeroMese);
  r4->addWidget(cbTipoMese);
  r4->addStretch(1);
  lm->addLayout(r3);
  lm->addLayout(r4);
  lm->addStretch(1);
  return mensile;
}

// Each of the two rules has its own month list, and applica reads the one on the row that is
// selected.
QWidget* EditorRicorrenzaForm::paginaAnnuale() {
  auto* annuale = new QWidget;
  auto* la = new QVBoxLayout(annuale);
  rbGiornoAnno = new QRadioButton(QStringLiteral("Ogni"));
  seGiornoAnno = numero(1, 31);
  cbMeseAnno = elenco(kMesi, 12);
  rbTipoAnno = new QRadioButton(QStringLiteral("Il"));
  cbNumeroAnno = elenco(kOrdinali, 5);
  cbTipoAnno = elenco(kNomiTipi, 10);
  cbMeseTipoAnno = elenco(kMesi, 12);
  auto* r5 = new QHBoxLayout;
  r5->addWidget(rbGiornoAnno);
  r5->addWidget(seGiornoAnno);
  r5->addWidget(cbMeseAnno);
  r5->addStretch(1);
  auto* r6 = new QHBoxLayout;
  r6->addWidget(rbTipoAnno);
  r6->addWidget(cbNumeroAnno);
  r6->addWidget(cbTipoAnno);
  r6->addWidget(new QLabel(QStringLiteral("di")));
  r6->addWidget(cbMeseTipoAnno);
  r6->addStretch(1);
  la->addLayout(r5);
  la->addLayout(r6);
  la->addStretch(1);
  return annuale;
}

// The three endings exclude each other as children of this box, apart from the rule choices on the
// pages. The date and count fields stay enabled whichever ending is chosen; applica ignores those
// that don't belong to it.
QGroupBox* EditorRicorrenzaForm::gruppoIntervallo() {
  auto* intervallo = new QGroupBox(QStringLiteral(" Intervallo della ricorrenza "));
  auto* li = new QVBoxLayout(intervallo);
  deInizio = new shared::EditorData;
  deInizio->setCalendarPopup(true);
  deInizio->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
  rbNessunaFine = new QRadioButton(QStringLiteral("Nessuna data di fine"));
  rbFineDopo = new QRadioButton(QStringLiteral("Termina dopo"));
  seOccorrenze = numero(1, 9999);
  seOccorrenze->setObjectName(QStringLiteral("seOccorrenze"));
  rbFineEntro = new QRadioButton(QStringLiteral("Termina entro il"));
  deFine = new shared::EditorData;
  deFine->setCalendarPopup(true);
  deFine->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
  auto* r7 = new QHBoxLayout;
  r7->addWidget(new QLabel(QStringLiteral("Inizio:")));
  r7->addWidget(deInizio);
  r7->addStretch(1);
  auto* r8 = new QHBoxLayout;
  r8->addWidget(rbFineDopo);
  r8->addWidget(seOccorrenze);
  r8->addWidget(new QLabel(QStringLiteral("occorrenze")));
  r8->addStretch(1);
  auto* r9 = new QHBoxLayout;
  r9->addWidget(rbFineEntro);
  r9->addWidget(deFine);
  r9->addStretch(1);
  li->addLayout(r7);
  li->addWidget(rbNessunaFine);
  li->addLayout(r8);
  li->addLayout(r9);
  return intervallo;
}

QDialogButtonBox* EditorRicorrenzaForm::creaPulsanti() {
  auto* pulsanti = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  pulsanti->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Annulla"));
  QPushButton* rimuovi = pulsanti->addButton(QStringLiteral("Rimuovi ricorrenza"), QDialogButtonBox::DestructiveRole);
  rimuovi->setObjectName(QStringLiteral("btnRimuoviRicorrenza"));
  // There is a recurrence to remove only when the event is already a pattern.
  rimuovi->setEnabled(evento_.EventType() == EventType::etPattern);
  // When applica returns false the dialog stays open with the user's choices still in the
  // controls.
  connect(pulsanti, &QDialogButtonBox::accepted, this, [this] {
    if (applica()) accept();
  });
  connect(pulsanti, &QDialogButtonBox::rejected, this, &QDialog::reject);
  // A button with the destructive role triggers neither accepted nor rejected, so it needs its own
  // connection. `rimossa` tells this outcome from a plain OK, since both end in accept().
  connect(rimuovi, &QPushButton::clicked, this, [this] {
    rimossa = true;
    evento_.RemoveRecurrence();
    accept();
  });
  return pulsanti;
}

// Gives every page usable values first, then overwrites those of the page the record calls for, so
// switching to another kind starts from the event's own day and month.
void EditorRicorrenzaForm::carica() {
  SchedulerEventRecurrenceInfo& info = evento_.RecurrenceInfo();
  RecordRicorrenza r = info.GetData();
  if (evento_.EventType() != EventType::etPattern) {
    // A new pattern: weekly on the event's day, without end.
    RecordRicorrenza d;
    // Count -1 with Finish -1.0 is the "no end" pair, which selects rbNessunaFine at the bottom of
    // this method.
    d.Count = -1;
    d.DayNumber = 1;
    d.DayTypeByte = quint8(DayType::dtDay);
    d.Finish = -1.0;
    d.OccurDays = BitGiorno(GiornoSettimana(NumeroGiorno(evento_.Start())));
    d.Periodicity = 1;
    d.RecurrenceByte = quint8(Recurrence::reWeekly);
    d.YearPeriodicity = 1;
    r = d;
  }
  const QDate inizio = DataQt(evento_.Start());
  seGiorni->setValue(1);
  seSettimane->setValue(1);
  seGiornoMese->setValue(inizio.day());
  seMesi->setValue(1);
  seGiornoAnno->setValue(inizio.day());
  cbMeseAnno->setCurrentIndex(inizio.month() - 1);
  cbMeseTipoAnno->setCurrentIndex(inizio.month() - 1);
  rbOgniNGiorni->setChecked(true);
  rbGiornoDelMese->setChecked(true);
  rbGiornoAnno->setChecked(true);
  const QSignalBlocker b0(cbDayOfWeek[0]);
  for (QCheckBox* c : cbDayOfWeek) {
    // Without the blocker, clearing the last ticked box would make DoChange tick it again.
    const QSignalBlocker b(c);
    c->setChecked(false);
  }
  switch (r.recurrence()) {
    case Recurrence::reDaily:
      rbGiornaliera->setChecked(true);
      Pagine->setCurrentIndex(0);
      if (r.dayType() == DayType::dtWeekDay) rbOgniFeriale->setChecked(true);
      // The lower bound protects against a stored interval of zero or less.
      seGiorni->setValue(qMax(1, r.Periodicity));
      break;
    case Recurrence::reWeekly:
      rbSettimanale->setChecked(true);
      Pagine->setCurrentIndex(1);
      seSettimane->setValue(qMax(1, r.Periodicity));
      for (int i = 0; i < 7; ++i) {
        const QSignalBlocker b(cbDayOfWeek[i]);
        // A record for Monday and Wednesday holds BitGiorno(1) and BitGiorno(3), which tick boxes
        // 0 and 2; Sunday, box 6, is BitGiorno(0).
        cbDayOfWeek[i]->setChecked(r.OccurDays & bitDelBox(i));
      }
      break;
    case Recurrence::reMonthly:
      rbMensile->setChecked(true);
      Pagine->setCurrentIndex(2);
      seMesi->setValue(qMax(1, r.Periodicity));
      // DayNumber has two meanings: with dtDay it is the day of the month, otherwise the ordinal.
      // DayNumber 5 with dtFriday shows "ultimo" and "venerdì".
      if (r.dayType() == DayType::dtDay) {
        seGiornoMese->setValue(qBound(1, r.DayNumber, 31));
      } else {
        rbTipoDelMese->setChecked(true);
        cbNumeroMese->setCurrentIndex(qBound(1, r.DayNumber, 5) - 1);
        cbTipoMese->setCurrentIndex(indiceTipo(r.dayType()));
      }
      break;
    case Recurrence::reYearly:
      rbAnnuale->setChecked(true);
      Pagine->setCurrentIndex(3);
      if (r.dayType() == DayType::dtDay) {
        seGiornoAnno->setValue(qBound(1, r.DayNumber, 31));
        // In a yearly record Periodicity is the month, 1 to 12, not an interval.
        cbMeseAnno->setCurrentIndex(qBound(1, r.Periodicity, 12) - 1);
      } else {
        rbTipoAnno->setChecked(true);
        cbNumeroAnno->setCurrentIndex(qBound(1, r.DayNumber, 5) - 1);
        cbTipoAnno->setCurrentIndex(indiceTipo(r.dayType()));
        cbMeseTipoAnno->setCurrentIndex(qBound(1, r.Periodicity, 12) - 1);
      }
      break;
  }
  // A weekly page always shows one day: the event's own when the record holds none.
  bool qualcuno = false;
  for (QCheckBox* c : cbDayOfWeek) qualcuno = qualcuno || c->isChecked();
  // Daily, monthly and yearly records leave all the boxes clear, so this also prepares the weekly
  // page for a later switch. On a Sunday dayOfWeek() is 7, which gives box 6.
  if (!qualcuno) {
    const QSignalBlocker b(cbDayOfWeek[inizio.dayOfWeek() - 1]);
    cbDayOfWeek[inizio.dayOfWeek() - 1]->setChecked(true);
  }
  deInizio->setDate(inizio);
  deFine->setDate(inizio.addMonths(1));
  seOccorrenze->setValue(10);
  // Count and Finish together encode the ending: a positive Count is a number of occurrences,
  // Count 0 with a real Finish is an end date, and anything else means no end.
  if (r.Count > 0) {
    rbFineDopo->setChecked(true);
    seOccorrenze->setValue(r.Count);
  } else if (r.Count == 0 && r.Finish != -1.0) {
    rbFineEntro->setChecked(true);
    deFine->setDate(DataQt(r.Finish));
  } else {
    rbNessunaFine->setChecked(true);
  }
}

// Keeps at least one week day ticked. The box is already clear when toggled arrives, so if the
// loop finds no other ticked box, this was the last one and is ticked again.
void EditorRicorrenzaForm::DoChange(QObject* controllo) {
  auto* box = qobject_cast<QCheckBox*>(controllo);
  if (!box || box->isChecked()) return;
  for (QCheckBox* c : cbDayOfWeek)
    if (c->isChecked()) return;
  // Ticking the box back would otherwise emit toggled and call this method again.
  const QSignalBlocker b(box);
  box->setChecked(true);
}

// Writes the controls into the event and returns true if the resulting recurrence is valid. The
// old record and type are read before anything is changed, because a failed validation puts them
// back.
bool EditorRicorrenzaForm::applica() {
  const QByteArray prima = evento_.GetFieldValueDef(CampoRecurrenceInfo, {}).toByteArray();
  const EventType tipoPrima = evento_.EventType();
  // Starting from the stored record carries over the fields this dialog has no control for.
  RecordRicorrenza r = RecordRicorrenza::Leggi(prima);
  // Resets the rule fields so that nothing from the previous kind survives, such as week-day bits
  // in a rule changed from weekly to monthly.
  r.DayNumber = 1;
  r.DayTypeByte = quint8(DayType::dtDay);
  r.Periodicity = 1;
  r.YearPeriodicity = 1;
  r.OccurDays = 0;
  switch (Pagine->currentIndex()) {
    case 0:
      r.RecurrenceByte = quint8(Recurrence::reDaily);
      r.DayTypeByte = quint8(rbOgniFeriale->isChecked() ? DayType::dtWeekDay : DayType::dtEveryDay);
      // The working-day rule has no interval, so the spin box beside the other choice is ignored.
      r.Periodicity = rbOgniFeriale->isChecked() ? 1 : seGiorni->value();
      break;
    case 1:
      r.RecurrenceByte = quint8(Recurrence::reWeekly);
      r.Periodicity = seSettimane->value();
      for (int i = 0; i < 7; ++i)
        if (cbDayOfWeek[i]->isChecked()) r.OccurDays |= bitDelBox(i);
      break;
    case 2:
      r.RecurrenceByte = quint8(Recurrence::reMonthly);
      r.Periodicity = seMesi->value();
      // "secondo" and "martedì" give DayNumber 2 and dtTuesday; otherwise the type stays dtDay and
      // DayNumber is the day of the month.
      if (rbTipoDelMese->isChecked()) {
        r.DayNumber = cbNumeroMese->currentIndex() + 1;
        r.DayTypeByte = quint8(kTipi[cbTipoMese->currentIndex()]);
      } else {
        r.DayNumber = seGiornoMese->value();
      }
      break;
    default:
      r.RecurrenceByte = quint8(Recurrence::reYearly);
      if (rbTipoAnno->isChecked()) {
        r.DayNumber = cbNumeroAnno->currentIndex() + 1;
        r.DayTypeByte = quint8(kTipi[cbTipoAnno->currentIndex()]);
        r.Periodicity = cbMeseTipoAnno->currentIndex() + 1;
      } else {
        r.DayNumber = seGiornoAnno->value();
        // 25 December is stored as DayNumber 25 and Periodicity 12.
        r.Periodicity = cbMeseAnno->currentIndex() + 1;
      }
      break;
  }
  // Writes the pairs that carica reads: ten occurrences give Count 10 and Finish -1.0, an end date
  // gives Count 0 and that date, no end gives -1 and -1.0.
  r.Count = rbFineDopo->isChecked() ? seOccorrenze->value() : rbFineEntro->isChecked() ? 0 : -1;
  r.Finish = rbFineEntro->isChecked() ? DataOraDa(deFine->date()) : -1.0;
  // The first day moves the event, keeping its time and duration.
  const DataOra ora = ParteOra(evento_.Start());
  // Must be measured before SetStart. An event from 9:00 to 10:30 on the 10th, moved to the 12th,
  // then runs from 9:00 to 10:30 on the 12th.
  const DataOra durata = evento_.Finish() - evento_.Start();
  evento_.SetStart(DataOraDa(deInizio->date()) + ora);
  evento_.SetFinish(evento_.Start() + durata);
  evento_.SetEventType(EventType::etPattern);
  evento_.SetRecurrenceInfoValue(r.Scrivi());
  QString errore;
  // Validation works on the event's own recurrence, so the type and record have to be in the event
  // before this call.
  if (!evento_.RecurrenceInfo().Validate(&errore)) {
    evento_.SetRecurrenceInfoValue(prima);
    evento_.SetEventType(tipoPrima);
    // When validation fails without giving a text, the user is told that the rule produces no
    // occurrence.
    shared::MostraMessaggio(errore.isEmpty() ? QStringLiteral("La ricorrenza impostata non produce alcuna occorrenza.") : errore);
    return false;
  }
  return true;
}

// Runs the dialog modally. True means the event has already been changed, by OK or by removing the
// recurrence; the two are not told apart here.
bool EseguiEditorRicorrenza(SchedulerEvent& evento, QWidget* parent) {
  EditorRicorrenzaForm f(evento, parent);
  return f.exec() == QDialog::Accepted;
}

}  // namespace agenda
