/*
 * Works out which reminders are due from the storage's candidate events and shows them in a
 * window. Refresh loads the candidates through UpdateEvents, then UpdateReminders rebuilds voci_
 * from them and updates the window; each of the two functions restarts its own single-shot timer.
 * The entries of voci_ point at the control events of eventi_, so they must be rebuilt whenever
 * the candidates are loaded again. The window's buttons pass a position in voci_ to Dismiss or
 * Snooze, then call UpdateReminders to redraw.
 */
#include "agenda/promemoria/Promemoria.h"

#include "agenda/storage/OrdinamentoEventi.h"
#include "agenda/storage/SchedulerStorage.h"
#include "agenda/TestiAgenda.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <cmath>

namespace agenda {

namespace {
// DataOra counts in days, so a second is 1/86400 and adding 1 moves to the same time tomorrow.
constexpr DataOra kSecondo = 1.0 / 86400.0;
// Rounded, not cut: a wake-up a millisecond early would find the reminder not yet due.
int millisecondi(DataOra giorni) { return int(std::max(1000L, std::lround(giorni * 86400000.0))); }
// The snooze choices, in minutes; zero or less counts back from the event's start.
const int kPosponi[] = {-15, -5, 0, 5, 10, 15, 30, 60, 120, 240, 480, 1440, 2880, 10080};
// -15 reads "15 minuti prima dell'inizio" and 0 reads "All'inizio"; positive values get the shared
// duration text.
QString testoPosponi(int minuti) {
  if (minuti < 0) return QStringLiteral("%1 minuti prima dell'inizio").arg(-minuti);
  if (minuti == 0) return QStringLiteral("All'inizio");
  return shared::MinutiInTesto(minuti);
}
}  // namespace

// Neither timer is started here. The first pass comes from SetActive(true), a call to Refresh or
// the storage's callback, and the interval of 1000 is replaced at each start.
SchedulerReminders::SchedulerReminders(SchedulerStorage* storage, QObject* parent) : QObject(parent), storage_(storage) {
  TimerEventi.setInterval(1000);
  TimerPromemoria.setInterval(1000);
  TimerEventi.setSingleShot(true);
  TimerPromemoria.setSingleShot(true);
  connect(&TimerEventi, &QTimer::timeout, this, &SchedulerReminders::Refresh);
  connect(&TimerPromemoria, &QTimer::timeout, this, &SchedulerReminders::UpdateReminders);
  if (storage_) {
    // Both callbacks capture this object, so the destructor has to clear them; the storage must
    // still exist then.
    storage_->OnRefreshReminders = [this] { Refresh(); };
    storage_->OnStopReminders = [this] {
      TimerEventi.stop();
      TimerPromemoria.stop();
    };
  }
}

SchedulerReminders::~SchedulerReminders() {
  if (storage_) {
    storage_->OnRefreshReminders = nullptr;
    storage_->OnStopReminders = nullptr;
  }
  // The window has no parent to delete it. If it was closed earlier the QPointer is already null,
  // and the delete does nothing.
  delete finestra_.data();
}

// The storage can supply its own clock; the due tests, the timers and Snooze take the time from
// here, so they agree with each other.
DataOra SchedulerReminders::adesso() const { return storage_ && storage_->OraPromemoria ? storage_->OraPromemoria() : Adesso(); }

void SchedulerReminders::SetActive(bool v) {
  attivo_ = v;
  if (v) {
    Refresh();
    return;
  }
  TimerEventi.stop();
  TimerPromemoria.stop();
  HideReminderWindow();
  // The entries go before the events they point at.
  voci_.clear();
  eventi_.DestroyItems();
}

QString SchedulerReminders::Caption() const {
  return Count() == 1 ? shared::TestoScheduler(QStringLiteral("1 Reminder"))
                      : shared::TestoScheduler(QStringLiteral("%d Reminders")).replace(QLatin1String("%d"), QString::number(Count()));
}

// The position must be valid, since Item does not check for a missing entry. For an event at 10:00
// the minutes are 15 at 09:45 and -5 at 10:05.
QString SchedulerReminders::DueTimeText(int i, DataOra quando) const {
  // Rounded to the minute: a quarter of an hour away is 14.999… minutes in day fractions.
  const int minuti = int(std::lround((Item(i).evento->Start() - quando) * 1440.0));
  const SchedulerReminderDueTimeInfo info = GetDueTimeInfo(minuti);
  // A text function that has been set takes precedence over the standard wording.
  return DueTimeTextProc() ? DueTimeTextProc()(info) : GetDueTimeText(info);
}

void SchedulerReminders::Refresh() {
  if (!attivo_) return;
  // When the storage is locked or loading the reminders are left as they are: UpdateEvents has
  // already set a new try one second ahead.
  if (UpdateEvents()) UpdateReminders();
}

bool SchedulerReminders::UpdateEvents() {
  const bool bloccato = !storage_ || storage_->IsLocked() || storage_->IsLoading();
  const DataOra ora = adesso();
  // The next pass is at the coming midnight: at 14:30 that is 9.5 hours away, or 34,200,000
  // milliseconds. A busy storage is tried again after a second.
  const DataOra prossima = bloccato ? ora + kSecondo : ParteData(ora) + 1;
  if (!bloccato) {
    storage_->GetReminderEvents(prossima, eventi_);
    // Rebuilt at once, because the old entries may point at control events that the load has just
    // replaced.
    ricostruisci();
  }
  TimerEventi.start(millisecondi(prossima - ora));
  return !bloccato;
}

void SchedulerReminders::UpdateReminders() {
  const bool bloccato = !storage_ || storage_->IsLocked() || storage_->IsLoading();
  const DataOra ora = adesso();
  // Thirty seconds is the longest wait, which also keeps the due times in an open window current.
  DataOra prossima = ora + 30 * kSecondo;
  if (bloccato) {
    prossima = ora + kSecondo;
  } else {
    // Woken at a reminder's time: the due reminders are found again before the window shows them.
    ricostruisci();
    for (int i = 0; i < eventi_.Count(); ++i) {
      const SchedulerControlEvent* e = eventi_.GetEvent(i);
      // An occurrence's time is worked out from its own start: 09:00 with 15 minutes' notice gives
      // 08:45. Other events carry their reminder date themselves.
      const DataOra data = e->EventType() == EventType::etOccurrence ? e->Start() - e->ReminderMinutesBeforeStart() * UnMinuto
                                                                      : e->ReminderDate();
      // At 08:44:50 a reminder for 08:45 shortens the wait from 30 seconds to 10.
      if (data > ora && data < prossima) prossima = data;
    }
    // A reminder a fraction of a second away still waits a full second, so the timer cannot fire
    // in a tight loop.
    prossima = std::max(prossima, ora + kSecondo);
    aggiornaFinestra();
  }
  TimerPromemoria.start(millisecondi(prossima - ora));
}

// Tells whether a reminder has fallen due. Today's occurrence must also have reached its own
// notice time: starting at 15:00 with 30 minutes' notice, it is not due at 14:00 even if the given
// date has passed.
bool SchedulerReminders::dovuto(const SchedulerControlEvent& e, DataOra data, DataOra ora) const {
  if (data > ora) return false;
  if (e.EventType() == EventType::etOccurrence && NumeroGiorno(e.Start()) == NumeroGiorno(ora))
    return e.Start() - e.ReminderMinutesBeforeStart() * UnMinuto <= ora;
  return true;
}

void SchedulerReminders::aggiungi(SchedulerControlEvent* e, DataOra data) {
  const DataOra ora = adesso();
  if (!e->Reminder() || !dovuto(*e, data, ora)) return;
  Promemoria p{e, e->ResourceID(), data};
  // The handler is asked at each rebuild, not just once, so it can see the same reminder again
  // while that stays due.
  if (OnAlertReminder && OnAlertReminder(p)) return;
  voci_.append(p);
}

// Builds voci_ from nothing, walking the candidates from last to first. Single events are added by
// their own reminder date; the occurrences of one pattern are taken together, and at most one of
// them is added.
void SchedulerReminders::ricostruisci() {
  voci_.clear();
  const DataOra ora = adesso();
  const int oggi = NumeroGiorno(ora);
  for (int i = eventi_.Count() - 1; i >= 0; --i) {
    SchedulerControlEvent* e = eventi_.GetEvent(i);
    if (e->EventType() != EventType::etOccurrence) {
      // Exceptions and the patterns themselves never remind.
      if (e->EventType() != EventType::etException && e->EventType() != EventType::etPattern) aggiungi(e, e->ReminderDate());
      continue;
    }
    // A run of one pattern's occurrences: one of them reminds.
    int primo = i;
    // Relies on the occurrences of a pattern standing next to each other. With positions 4 to 7
    // from one pattern, i is 7 and primo becomes 4.
    while (primo > 0 && eventi_.GetEvent(primo - 1)->IsRecurring() && eventi_.GetEvent(primo - 1)->Pattern() == e->Pattern())
      --primo;
    SchedulerControlEvent* candidato = nullptr;
    for (int j = i; j >= primo; --j) {
      SchedulerControlEvent* o = eventi_.GetEvent(j);
      // An occurrence whose reminder date is still ahead cannot become the candidate.
      if (o->EventType() == EventType::etException || o->ReminderDate() >= ora) continue;
      if (o->EventType() != EventType::etOccurrence) {
        aggiungi(o, o->ReminderDate());
        continue;
      }
      // An occurrence on a later day is kept only once its notice has begun, and the search goes
      // on towards nearer ones.
      if (NumeroGiorno(o->Start()) > oggi) {
        if (ora > o->Start() - o->ReminderMinutesBeforeStart() * UnMinuto) candidato = o;
        continue;
      }
      // Today's occurrence beats a later one; a past one is taken only if nothing else was found.
      // With two days' notice on the 12th, the 13th becomes the candidate first, then the 12th
      // replaces it; without the 12th, the 11th does not.
      if (NumeroGiorno(o->Start()) == oggi || !candidato) candidato = o;
      break;
    }
    if (candidato) aggiungi(candidato, candidato->ReminderDate());
    // The outer loop then steps to the event before the run, so no occurrence is looked at twice.
    i = primo;
  }
}

void SchedulerReminders::aggiornaFinestra() {
  // Showing or closing the window may lead back here; the flag makes the inner call return at
  // once.
  if (inAggiornamento_) return;
  inAggiornamento_ = true;
  if (IsReminderWindowShown()) {
    if (voci_.isEmpty()) HideReminderWindow();
    else {
      finestra_->RefreshReminderList();
      QApplication::alert(finestra_, 0);
    }
  } else if (UseReminderWindow && !voci_.isEmpty()) {
    // A window the user has closed opens again at the next pass for as long as reminders remain
    // listed.
    ShowReminderWindow();
  }
  inAggiornamento_ = false;
}

void SchedulerReminders::Dismiss(int i) {
  // This also covers the -1 that selezionato gives for an empty list.
  if (i < 0 || i >= Count()) return;
  // The control event may go with the storage's next refresh: it is changed first.
  SchedulerControlEvent* c = voci_.at(i).evento;
  SchedulerEvent* sorgente = c->Source();
  SchedulerEvent* modello = c->EventType() == EventType::etOccurrence ? c->Pattern() : nullptr;
  const int giorno = NumeroGiorno(c->Start());
  c->SetReminder(false);
  // For an occurrence the pattern stores the day: dismissing the one on the 12th records the 12th.
  // A single event simply loses its reminder.
  if (modello) {
    modello->BeginEditing();
    modello->RecurrenceInfo().SetDismissDate(giorno);
    modello->EndEditing();
  } else if (sorgente) {
    sorgente->SetReminder(false);
  }
  // Only the list is rebuilt here; the caller runs UpdateReminders to bring the window up to date.
  ricostruisci();
}

void SchedulerReminders::Snooze(int i, DataOra tempo) {
  if (i < 0 || i >= Count()) return;
  SchedulerControlEvent* c = voci_.at(i).evento;
  const DataOra ora = adesso();
  DataOra r;
  if (tempo <= 0) {
    // Counted from the start: an event at 10:00 with -15 minutes gives 09:45. If it is already
    // 09:50 nothing is changed and the reminder stays listed.
    r = TroncaAlMinuto(c->Start() + tempo);
    if (ora >= r) return;
  } else {
    // Counted from now, one minute at least, then cut to the minute: five minutes from 09:58:40
    // gives 10:03:00.
    r = TroncaAlMinuto(ora + std::max(tempo, UnMinuto));
  }
  SchedulerEvent* sorgente = c->Source();
  SchedulerEvent* modello = c->EventType() == EventType::etOccurrence ? c->Pattern() : nullptr;
  c->SetReminderDate(r);
  if (modello) {
    modello->BeginEditing();
    modello->SetReminderDate(r);
    // A reminder moved to the 12th records the 11th here, whereas Dismiss records the occurrence's
    // own day.
    modello->RecurrenceInfo().SetDismissDate(NumeroGiorno(r) - 1);
    modello->EndEditing();
  } else if (sorgente) {
    sorgente->SetReminderDate(r);
  }
  ricostruisci();
}

void SchedulerReminders::DismissAll() {
  if (storage_) storage_->BeginUpdate();
  // Dismiss rebuilds the list each time, so positions shift; going down from the end, a position
  // that no longer exists is simply ignored.
  for (int i = Count() - 1; i >= 0; --i) Dismiss(i);
  if (storage_) storage_->EndUpdate();
}

void SchedulerReminders::SnoozeAll(DataOra tempo) {
  if (storage_) storage_->BeginUpdate();
  for (int i = Count() - 1; i >= 0; --i) Snooze(i, tempo);
  if (storage_) storage_->EndUpdate();
}

bool SchedulerReminders::IsReminderWindowShown() const { return finestra_ && finestra_->isVisible(); }

void SchedulerReminders::ShowReminderWindow() {
  // The window deletes itself on closing, so a new one is made after each close.
  if (!finestra_) finestra_ = new FinestraPromemoria(this);
  finestra_->RefreshReminderList();
  finestra_->ShowWindow();
}

void SchedulerReminders::HideReminderWindow() {
  if (finestra_) finestra_->close();
}

// ---- the window ----

FinestraPromemoria::FinestraPromemoria(SchedulerReminders* promemoria) : QWidget(nullptr, Qt::Window), promemoria_(promemoria) {
  setObjectName(QStringLiteral("FinestraPromemoria"));
  setAttribute(Qt::WA_DeleteOnClose);
  Elenco = new QTreeWidget;
  Elenco->setObjectName(QStringLiteral("ElencoPROMEMORIA"));
  Elenco->setRootIsDecorated(false);
  Elenco->setHeaderLabels({QStringLiteral("Oggetto"), QStringLiteral("Inizio"), QStringLiteral("Scadenza")});
  Elenco->header()->setSectionResizeMode(0, QHeaderView::Stretch);
  Elenco->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
  Elenco->header()->setStretchLastSection(false);
  Elenco->header()->setSectionResizeMode(2, QHeaderView::ResizeToContents);
  ButtonAPRI = new QPushButton(QStringLiteral("Apri elemento"));
  ButtonIGNORA = new QPushButton(shared::TestoScheduler(QStringLiteral("&Dismiss")));
  ButtonIGNORATUTTI = new QPushButton(shared::TestoScheduler(QStringLiteral("Dismiss &All")));
  ComboPOSPONI = new QComboBox;
  // Each choice carries its minutes as data, so the snooze handler never has to read the text.
  for (int m : kPosponi) ComboPOSPONI->addItem(testoPosponi(m), m);
  ComboPOSPONI->setCurrentIndex(ComboPOSPONI->findData(5));
  ButtonPOSPONI = new QPushButton(shared::TestoScheduler(QStringLiteral("&Snooze")));
  auto* alto = new QHBoxLayout;
  alto->addWidget(ButtonIGNORATUTTI);
  alto->addStretch(1);
  alto->addWidget(ButtonAPRI);
  alto->addWidget(ButtonIGNORA);
  auto* basso = new QHBoxLayout;
  basso->addWidget(new QLabel(QStringLiteral("Ripeti l'avviso tra:")));
  basso->addWidget(ComboPOSPONI, 1);
  basso->addWidget(ButtonPOSPONI);
  auto* l = new QVBoxLayout(this);
  l->addWidget(Elenco, 1);
  l->addLayout(alto);
  l->addLayout(basso);
  resize(520, 300);
  // UpdateReminders closes the window when the last reminder goes. Qt defers that deletion, so the
  // handler still returns into a live object.
  connect(ButtonIGNORA, &QPushButton::clicked, this, [this] {
    promemoria_->Dismiss(selezionato());
    promemoria_->UpdateReminders();
  });
  connect(ButtonIGNORATUTTI, &QPushButton::clicked, this, [this] {
    promemoria_->DismissAll();
    promemoria_->UpdateReminders();
  });
  connect(ButtonPOSPONI, &QPushButton::clicked, this, [this] {
    // Minutes become days: 15 is passed as 15/1440.
    promemoria_->Snooze(selezionato(), ComboPOSPONI->currentData().toInt() * UnMinuto);
    promemoria_->UpdateReminders();
  });
  connect(ButtonAPRI, &QPushButton::clicked, this, [this] {
    const int i = selezionato();
    if (i >= 0 && promemoria_->OnOpenEvent) promemoria_->OnOpenEvent(promemoria_->Item(i).evento->Source());
  });
  // Going through the button means that a double click does nothing while the button is disabled.
  connect(Elenco, &QTreeWidget::itemDoubleClicked, ButtonAPRI, &QPushButton::click);
}

FinestraPromemoria::~FinestraPromemoria() = default;

// The row holds its position in voci_. Without a current row the first reminder is meant, or -1
// when there is none.
int FinestraPromemoria::selezionato() const {
  const QTreeWidgetItem* i = Elenco->currentItem();
  return i ? i->data(0, Qt::UserRole).toInt() : (promemoria_->Count() > 0 ? 0 : -1);
}

void FinestraPromemoria::RefreshReminderList() {
  // The place of the selection is kept across the refill: if the fourth row was current and three
  // remain, the third is selected.
  const int prima = Elenco->currentItem() ? Elenco->indexOfTopLevelItem(Elenco->currentItem()) : 0;
  Elenco->clear();
  const DataOra ora = Adesso();
  for (int i = 0; i < promemoria_->Count(); ++i) {
    const Promemoria& p = promemoria_->Item(i);
    auto* voce = new QTreeWidgetItem({p.evento->Caption(), DataOraQt(p.evento->Start()).toString(QStringLiteral("dd/MM/yyyy HH:mm")),
                                      promemoria_->DueTimeText(i, ora)});
    voce->setData(0, Qt::UserRole, i);
    Elenco->addTopLevelItem(voce);
  }
  if (Elenco->topLevelItemCount() > 0) Elenco->setCurrentItem(Elenco->topLevelItem(qBound(0, prima, Elenco->topLevelItemCount() - 1)));
  ButtonAPRI->setEnabled(bool(promemoria_->OnOpenEvent));
  setWindowTitle(promemoria_->Caption());
}

void FinestraPromemoria::ShowWindow() {
  // The stored place is applied only when the window appears, so one already open is not moved.
  if (!isVisible() && !promemoria_->geometriaFinestra.isEmpty()) restoreGeometry(promemoria_->geometriaFinestra);
  // While the program is in use the window does not take the focus.
  setAttribute(Qt::WA_ShowWithoutActivating, QApplication::activeWindow() != nullptr);
  show();
  QApplication::alert(this, 1000);
}

void FinestraPromemoria::closeEvent(QCloseEvent* e) {
  // Saved in the SchedulerReminders object, since this window is deleted after closing.
  promemoria_->geometriaFinestra = saveGeometry();
  QWidget::closeEvent(e);
}

}  // namespace agenda
