#pragma once
// The agenda's reminders: the candidate events of the storage (rebuilt at midnight
// and at every change of the storage) and the reminders due among them, on two
// timers; dismissing and snoozing them; and the window that lists them. When the
// reminders timer wakes at a candidate's reminder date it rebuilds the due
// reminders, so a reminder is listed at its time.

#include "agenda/storage/EventList.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QVariant>
#include <QWidget>

#include <functional>

class QComboBox;
class QPushButton;
class QTreeWidget;

namespace agenda {

class SchedulerStorage;
class FinestraPromemoria;

struct Promemoria {
  SchedulerControlEvent* evento = nullptr;
  QVariant risorsa;
  DataOra data = 0;  // when it fell due
};

class SchedulerReminders : public QObject {
  Q_OBJECT
 public:
  explicit SchedulerReminders(SchedulerStorage* storage, QObject* parent = nullptr);
  ~SchedulerReminders() override;

  QTimer TimerEventi;      // candidates, at midnight
  QTimer TimerPromemoria;  // due reminders, at the next reminder date (30 seconds at most)
  bool UseReminderWindow = true;
  // A new due reminder; true marks it handled: it is not listed.
  std::function<bool(const Promemoria&)> OnAlertReminder;
  std::function<void(SchedulerEvent*)> OnOpenEvent;

  bool Active() const { return attivo_; }
  void SetActive(bool v);
  int Count() const { return int(voci_.size()); }
  const Promemoria& Item(int i) const { return voci_.at(i); }
  QString Caption() const;
  QString DueTimeText(int i, DataOra quando) const;

  // The events timer's slot and the reminders timer's slot.
  void Refresh();
  bool UpdateEvents();
  void UpdateReminders();

  void Dismiss(int i);
  // `tempo` in days: zero or less counts back from the event's start.
  void Snooze(int i, DataOra tempo);
  void DismissAll();
  void SnoozeAll(DataOra tempo);

  FinestraPromemoria* ReminderWindow() const { return finestra_; }
  bool IsReminderWindowShown() const;
  void ShowReminderWindow();
  void HideReminderWindow();
  // Where the window was last closed (restored at the next showing).
  QByteArray geometriaFinestra;

 private:
  void ricostruisci();
  void aggiornaFinestra();
  bool dovuto(const SchedulerControlEvent& e, DataOra data, DataOra adesso) const;
  void aggiungi(SchedulerControlEvent* e, DataOra data);
  DataOra adesso() const;
  SchedulerStorage* storage_;
  SchedulerFilteredEventList eventi_;
  QList<Promemoria> voci_;
  QPointer<FinestraPromemoria> finestra_;
  bool attivo_ = true;
  bool inAggiornamento_ = false;
};

// The reminder window: the due reminders with their event, start and due time,
// "open", dismiss, dismiss all and snooze. A window of its own in the taskbar, shown
// without taking the focus while the program is active, flashed when it shows.
class FinestraPromemoria : public QWidget {
  Q_OBJECT
 public:
  explicit FinestraPromemoria(SchedulerReminders* promemoria);
  ~FinestraPromemoria() override;

  QTreeWidget* Elenco;
  QPushButton* ButtonAPRI;
  QPushButton* ButtonIGNORA;
  QPushButton* ButtonIGNORATUTTI;
  QComboBox* ComboPOSPONI;
  QPushButton* ButtonPOSPONI;

  void RefreshReminderList();
  void ShowWindow();
  int selezionato() const;

 protected:
  void closeEvent(QCloseEvent* e) override;

 private:
  SchedulerReminders* promemoria_;
};

}  // namespace agenda
