// The reminders of the agenda page on both engines, with "now" fixed and the timers'
// slots called by the test: a reminder listed at its time (the timer set to it), the
// window's caption and the time left it shows, its closing when nothing is due, dismiss and snooze by the
// rules, one occurrence of a daily meeting a day, never a colleague's event.
#include "AmbienteAgenda.h"
#include "agenda/TestiRicorrenza.h"
#include "agenda/pagina/PaginaAgenda.h"
#include "agenda/promemoria/Promemoria.h"
#include "agenda/storage/OrdinamentoEventi.h"
#include "agenda/storage/SchedulerDBStorage.h"
#include "agenda/TestiAgenda.h"

#include <QPushButton>
#include <QTreeWidget>

using namespace prova;

namespace {

class Avvisi : public AmbienteAgenda {
 protected:
  void SetUp() override {
    AmbienteAgenda::SetUp();
    if (HasFatalFailure()) return;
    shared::LocalizzaScheduler();
    telefonata = evento(mario, QStringLiteral("Telefonata"), t(3, 10), t(3, 10, 30),
                        {{QStringLiteral("OPTIONS"), 6}, {QStringLiteral("REMINDERDATE"), t(3, 9, 45)},
                         {QStringLiteral("REMINDERMINUTES"), 15}});
    evento(luca, QStringLiteral("Avviso di Luca"), t(3, 10), t(3, 11),
           {{QStringLiteral("OPTIONS"), 6}, {QStringLiteral("REMINDERDATE"), t(3, 9, 45)}, {QStringLiteral("REMINDERMINUTES"), 15}});
    dati().execute(QStringLiteral("UPDATE SCHEDULER SET OPTIONS = 6, REMINDERMINUTES = 15, REMINDERDATE = ? WHERE ID = ?"),
                   {t(3, 13, 45), riunione});
    adesso(3, 9, 0);
    pagina = std::make_unique<PaginaAgenda>();
    pagina->dopoAccesso();
    avvisi = pagina->Promemoria();
  }
  void TearDown() override {
    pagina.reset();
    AmbienteAgenda::TearDown();
  }
  void adesso(int g, int h, int m, int s = 0) { ImpostaAdessoProva(DataOraDa(2025, 3, g, h, m, s)); }
  QStringList elencati() const {
    QStringList l;
    for (int i = 0; i < avvisi->Count(); ++i)
      l << avvisi->Item(i).evento->Caption() + QLatin1Char('@') + DataOraQt(avvisi->Item(i).evento->Start()).toString(QStringLiteral("d.HH:mm"));
    return l;
  }
  std::unique_ptr<PaginaAgenda> pagina;
  SchedulerReminders* avvisi = nullptr;
  qint64 telefonata = 0;
};

}  // namespace

TEST_P(Avvisi, ElencatoAllOraEFinestraCheSiChiude) {
  ASSERT_NE(avvisi, nullptr);
  EXPECT_TRUE(elencati().isEmpty());
  adesso(3, 9, 44, 50);
  avvisi->UpdateReminders();
  EXPECT_TRUE(elencati().isEmpty());
  EXPECT_EQ(avvisi->TimerPromemoria.interval(), 10000);  // wakes at 09:45 exactly
  adesso(3, 9, 45);
  avvisi->UpdateReminders();
  EXPECT_EQ(elencati(), QStringList{QStringLiteral("Telefonata@3.10:00")});
  ASSERT_TRUE(avvisi->IsReminderWindowShown());
  FinestraPromemoria* f = avvisi->ReminderWindow();
  EXPECT_EQ(f->windowTitle(), QStringLiteral("1 Avviso"));
  EXPECT_EQ(f->Elenco->topLevelItemCount(), 1);
  EXPECT_FALSE(f->Elenco->topLevelItem(0)->text(2).isEmpty());
  schermata(f, pg() ? "promemoria_pg" : "promemoria");
  // The time left is rounded to the minute: the day fractions of a quarter of an
  // hour, an hour and a day are never cut to one unit less.
  const struct { DataOra quando; const char* testo; } distanze[] = {
      {DataOraDa(2025, 3, 3, 9, 45, 0), "Fra 15 minuti"},
      {DataOraDa(2025, 3, 3, 9, 0, 0), "Fra 1 ora"},
      {DataOraDa(2025, 3, 2, 10, 0, 0), "Fra 1 giorno"},
  };
  const DueTimeTextFunc prima = DueTimeTextProc();
  DueTimeTextProc() = DescrizioneTempoPromemoria;  // the Italian texts the program installs at start-up
  for (const auto& c : distanze) EXPECT_EQ(avvisi->DueTimeText(0, c.quando), QString::fromUtf8(c.testo)) << c.testo;
  DueTimeTextProc() = prima;
  // The meeting's occurrence of today joins at 13:45, once.
  adesso(3, 13, 50);
  avvisi->Refresh();
  EXPECT_EQ(elencati(), (QStringList{QStringLiteral("Telefonata@3.10:00"), QStringLiteral("Riunione@3.14:00")}));
  EXPECT_EQ(f->windowTitle(), QStringLiteral("2 Avvisi"));
  // Dismissed: the event's reminder is off, the pattern's dismiss date is today.
  f->Elenco->setCurrentItem(f->Elenco->topLevelItem(0));
  f->ButtonIGNORATUTTI->click();
  EXPECT_TRUE(elencati().isEmpty());
  EXPECT_EQ(valore(QStringLiteral("SELECT OPTIONS FROM SCHEDULER WHERE ID = ?"), {telefonata}).toInt() & 4, 0);
  const RecordRicorrenza r = RecordRicorrenza::Leggi(
      valore(QStringLiteral("SELECT RECURRENCEINFO FROM SCHEDULER WHERE ID = ?"), {riunione}).toByteArray());
  EXPECT_EQ(r.DismissDate, NumeroGiorno(DataOraDa(2025, 3, 3)));
  EXPECT_FALSE(avvisi->IsReminderWindowShown());  // nothing due: the window closed itself
  // The next day the meeting reminds again, from its start minus 15 minutes.
  adesso(4, 13, 40);
  avvisi->Refresh();
  EXPECT_TRUE(elencati().isEmpty());
  adesso(4, 13, 46);
  avvisi->Refresh();
  EXPECT_EQ(elencati(), QStringList{QStringLiteral("Riunione@4.14:00")});
}

TEST_P(Avvisi, PosporreEAvvisiDiAltri) {
  adesso(3, 9, 50, 20);
  avvisi->Refresh();
  ASSERT_EQ(elencati(), QStringList{QStringLiteral("Telefonata@3.10:00")});
  avvisi->Snooze(0, 30.0 / 86400);  // half a minute: one minute, cut to the minute
  EXPECT_EQ(valore(QStringLiteral("SELECT REMINDERDATE FROM SCHEDULER WHERE ID = ?"), {telefonata}).toDateTime(), t(3, 9, 51));
  EXPECT_TRUE(elencati().isEmpty());
  adesso(3, 10, 5);
  avvisi->Refresh();
  ASSERT_EQ(avvisi->Count(), 1);
  avvisi->Snooze(0, 0);  // to the start, already past: nothing changes
  EXPECT_EQ(valore(QStringLiteral("SELECT REMINDERDATE FROM SCHEDULER WHERE ID = ?"), {telefonata}).toDateTime(), t(3, 9, 51));
  EXPECT_EQ(avvisi->Count(), 1);
  // In the colleague's agenda his reminder is due but never listed here.
  pagina->CambiaUtenteAgenda(luca);
  avvisi->Refresh();
  EXPECT_TRUE(elencati().isEmpty());
  EXPECT_FALSE(avvisi->IsReminderWindowShown());
}

QUORLEN_SU_OGNI_MOTORE(Avvisi);
