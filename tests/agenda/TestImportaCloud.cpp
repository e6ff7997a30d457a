// The cloud calendar's import on both engines over the factory tables: a fixture
// feed (a zoned private event with its alarm, an all-day one, a weekly pattern with
// an excluded date and a moved occurrence, a monthly pattern, a rule the agenda
// cannot state, an event without start, two tasks) mapped to rows; each pattern's
// occurrences read back through the storage equal libical's own expansion of its
// rule; a second run changes nothing; a later change is taken; the feed fetched from
// a loopback HTTPS server, and a server that does not answer writing nothing.
#include "AmbienteAgenda.h"
#include "TempoIcal.h"
#include "agenda/cloud/ImportaCloud.h"
#include "agenda/storage/CachedEventList.h"
#include "agenda/storage/ControlEvent.h"
#include "agenda/storage/EventList.h"
#include "agenda/storage/SchedulerDBStorage.h"
#include "shared/dati/Password.h"
#include "support/ServerDiProva.h"

#include <libical/ical.h>

#include <QTimeZone>

using namespace prova;

namespace {

const char* const kFeed = R"(BEGIN:VCALENDAR
VERSION:2.0
PRODID:-//Prova//Agenda//IT
BEGIN:VTIMEZONE
TZID:Europe/Rome
BEGIN:STANDARD
DTSTART:19701025T030000
RRULE:FREQ=YEARLY;BYMONTH=10;BYDAY=-1SU
TZOFFSETFROM:+0200
TZOFFSETTO:+0100
END:STANDARD
BEGIN:DAYLIGHT
DTSTART:19700329T020000
RRULE:FREQ=YEARLY;BYMONTH=3;BYDAY=-1SU
TZOFFSETFROM:+0100
TZOFFSETTO:+0200
END:DAYLIGHT
END:VTIMEZONE
BEGIN:VEVENT
UID:sopralluogo@prova
SUMMARY:Sopralluogo cloud
LOCATION:Lodi
DESCRIPTION:Portare il metro
CLASS:PRIVATE
DTSTART;TZID=Europe/Rome:20250310T090000
DTEND;TZID=Europe/Rome:20250310T100000
LAST-MODIFIED:20250301T120000Z
BEGIN:VALARM
ACTION:DISPLAY
TRIGGER:-PT15M
END:VALARM
END:VEVENT
BEGIN:VEVENT
UID:ferie@prova
SUMMARY:Ferie cloud
DTSTART;VALUE=DATE:20250312
DTEND;VALUE=DATE:20250313
LAST-MODIFIED:20250301T120000Z
END:VEVENT
BEGIN:VEVENT
UID:riunione@prova
SUMMARY:Riunione cloud
DTSTART:20250310T140000
DTEND:20250310T150000
RRULE:FREQ=WEEKLY;BYDAY=MO,WE;COUNT=6
EXDATE:20250312T140000
LAST-MODIFIED:20250301T120000Z
END:VEVENT
BEGIN:VEVENT
UID:riunione@prova
RECURRENCE-ID:20250317T140000
SUMMARY:Riunione spostata
DTSTART:20250317T160000
DTEND:20250317T170000
END:VEVENT
BEGIN:VEVENT
UID:chiusura@prova
SUMMARY:Chiusura mese
DTSTART:20250328T170000
DTEND:20250328T173000
RRULE:FREQ=MONTHLY;BYDAY=-1FR;UNTIL=20250630T235959
LAST-MODIFIED:20250301T120000Z
END:VEVENT
BEGIN:VEVENT
UID:ogniora@prova
SUMMARY:Ogni ora
DTSTART:20250310T080000
RRULE:FREQ=HOURLY;COUNT=3
END:VEVENT
BEGIN:VEVENT
UID:senzadata@prova
SUMMARY:Senza data
END:VEVENT
BEGIN:VTODO
UID:pec@prova
SUMMARY:Rinnovare la PEC
DUE;VALUE=DATE:20250320
PRIORITY:1
STATUS:NEEDS-ACTION
LAST-MODIFIED:20250301T120000Z
END:VTODO
BEGIN:VTODO
UID:bollo@prova
SUMMARY:Pagare il bollo
STATUS:COMPLETED
PRIORITY:5
END:VTODO
END:VCALENDAR
)";

// The fixture feed with CR LF line ends, after the replacements given.
QByteArray feed(const QList<QPair<QByteArray, QByteArray>>& sostituzioni = {}) {
  QByteArray f(kFeed);
  for (const auto& [da, a] : sostituzioni) f.replace(da, a);
  return f.replace("\n", "\r\n");
}

// The starts of libical's occurrences of a rule from a floating start, within [da, a].
QList<QDateTime> espansione(const char* regola, const QDateTime& inizio, const QDate& da, const QDate& a) {
  const icalrecurrencetype r = icalrecurrencetype_from_string(regola);
  icalrecur_iterator* it = icalrecur_iterator_new(r, inizioIcal(inizio));
  QList<QDateTime> l;
  for (int i = 0; it && i < 10000; ++i) {
    const icaltimetype o = icalrecur_iterator_next(it);
    if (icaltime_is_null_time(o)) break;
    const QDateTime q(QDate(o.year, o.month, o.day), QTime(o.hour, o.minute));
    if (q.date() > a) break;
    if (q.date() >= da) l << q;
  }
  if (it) icalrecur_iterator_free(it);
  return l;
}

class ImportaCloud : public AmbienteAgenda {
 protected:
  void SetUp() override {
    ASSERT_TRUE(registro.isValid());
    qputenv("QUORLEN_REGISTRY", (registro.path() + QStringLiteral("/registro.ini")).toUtf8());
    AmbienteAgenda::SetUp();
  }
  void TearDown() override {
    ServiziAgenda::ChiudiStorage();
    AmbienteAgenda::TearDown();
    qunsetenv("QUORLEN_REGISTRY");
  }
  EsitoImportazioneCloud importa(const QByteArray& f, const QString& cloud = QStringLiteral("1")) {
    return ImportaICalendar(dati(), f, mario, cloud, true, true);
  }
  // The occurrences of the imported row keyed by `uid`, read through the storage.
  QList<QPair<QDateTime, QString>> occorrenze(const QString& uid, const QDate& da, const QDate& a) {
    const qint64 id =
        valore(QStringLiteral("SELECT ID FROM SCHEDULER WHERE SYNC_ID_GOOGLE_STRING = ? AND PARENTID = -1"), {uid}).toLongLong();
    SchedulerDBStorage* s = ServiziAgenda::ApriStorage(dati(), mario, QStringLiteral("MARIO"));
    EXPECT_NE(s, nullptr);
    QList<QPair<QDateTime, QString>> l;
    if (!s) return l;
    s->FullRefresh();
    SchedulerFilteredEventList lista;
    s->GetEvents(lista, DataOraDa(da), DataOraDa(a.addDays(1)) - UnMillisecondo, mario);
    for (int i = 0; i < lista.Count(); ++i) {
      SchedulerControlEvent* e = lista.GetEvent(i);
      const SchedulerEvent* modello = e->Pattern() ? e->Pattern() : e;
      if (modello->ID().toLongLong() == id || e->ID().toLongLong() == id) l << qMakePair(DataOraQt(e->Start()), e->Caption());
    }
    std::sort(l.begin(), l.end());
    return l;
  }
  int righe(const char* tabella) { return valore(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(tabella))).toInt(); }
  QTemporaryDir registro;
};

}  // namespace

TEST(RegoleCloud, RegoleCheIlRecordPuoEsprimere) {
  struct Caso {
    const char* regola;
    bool esprimibile;
  };
  const Caso casi[] = {
      {"FREQ=DAILY;INTERVAL=3;COUNT=5", true},
      {"FREQ=DAILY;BYDAY=MO,TU,WE,TH,FR", true},
      {"FREQ=WEEKLY;INTERVAL=2;BYDAY=MO,TH;WKST=MO", true},
      {"FREQ=MONTHLY;BYMONTHDAY=15", true},
      {"FREQ=MONTHLY;BYDAY=2TU", true},
      {"FREQ=MONTHLY;BYDAY=-1FR", true},
      {"FREQ=YEARLY;BYMONTH=6;BYMONTHDAY=2", true},
      {"FREQ=MONTHLY;BYMONTHDAY=31", false},  // the agenda would move it to shorter months' last day
      {"FREQ=HOURLY", false},
      {"FREQ=DAILY;BYHOUR=9,15", false},
      {"FREQ=WEEKLY;INTERVAL=2;BYDAY=MO;WKST=SU", false},
      {"FREQ=MONTHLY;BYMONTHDAY=1,15", false},
      {"FREQ=YEARLY;BYMONTH=1,7", false},
  };
  for (const Caso& c : casi) {
    RecordRicorrenza r;
    QString motivo;
    EXPECT_EQ(RegolaInRicorrenza(QLatin1String(c.regola), QDateTime(QDate(2025, 3, 3), QTime(9, 0)), &r, &motivo), c.esprimibile)
        << c.regola << " " << motivo.toStdString();
  }
}

TEST_P(ImportaCloud, EventiModelliEAttivita) {
  const int prima = righe("SCHEDULER");
  const EsitoImportazioneCloud e = importa(feed());
  ASSERT_TRUE(e.ok()) << e.errore.toStdString();
  EXPECT_EQ(e.eventiNuovi, 4);
  EXPECT_EQ(e.attivitaNuove, 2);
  ASSERT_EQ(e.saltati.size(), 2) << e.saltati.join(QLatin1Char('|')).toStdString();
  EXPECT_TRUE(e.saltati[0].startsWith(QStringLiteral("Ogni ora: ")));
  EXPECT_EQ(e.saltati[1], QStringLiteral("Senza data: senza data di inizio"));
  // Two deleted or changed occurrences of the weekly pattern besides the four rows.
  EXPECT_EQ(righe("SCHEDULER"), prima + 6);

  // The zoned event at this workstation's wall time, private, with its alarm.
  const QDateTime nove = QDateTime(QDate(2025, 3, 10), QTime(9, 0), QTimeZone("Europe/Rome")).toLocalTime();
  db::Query q(&dati());
  q.setSql(QStringLiteral("SELECT START, FINISH, CAPTION, LOCATION, MESSAGE, PRIVATE, REMINDERDATE, REMINDERMINUTES, OPTIONS, "
                          "RESOURCEID, TYPE FROM SCHEDULER WHERE SYNC_ID_GOOGLE_STRING = 'sopralluogo@prova'"));
  ASSERT_TRUE(q.open() && !q.eof());
  EXPECT_EQ(q.value(0).toDateTime(), nove);
  EXPECT_EQ(q.value(1).toDateTime(), nove.addSecs(3600));
  EXPECT_EQ(q.value(2).toString(), QStringLiteral("Sopralluogo cloud"));
  EXPECT_EQ(q.value(3).toString(), QStringLiteral("Lodi"));
  EXPECT_EQ(q.value(4).toString(), QStringLiteral("Portare il metro"));
  EXPECT_TRUE(q.value(5).toBool());
  EXPECT_EQ(q.value(6).toDateTime(), nove.addSecs(-15 * 60));
  EXPECT_EQ(q.value(7).toInt(), 15);
  EXPECT_EQ(q.value(8).toInt(), 2 | 4);
  EXPECT_EQ(q.value(9).toLongLong(), mario);
  EXPECT_EQ(q.value(10).toInt(), 0);
  // The all-day event.
  q.setSql(QStringLiteral("SELECT START, FINISH, OPTIONS FROM SCHEDULER WHERE SYNC_ID_GOOGLE_STRING = 'ferie@prova'"));
  ASSERT_TRUE(q.open() && !q.eof());
  EXPECT_EQ(q.value(0).toDateTime(), QDateTime(QDate(2025, 3, 12), QTime(0, 0)));
  EXPECT_EQ(q.value(1).toDateTime(), QDateTime(QDate(2025, 3, 13), QTime(0, 0)));
  EXPECT_EQ(q.value(2).toInt(), 3);

  // The weekly pattern: libical's expansion, less the excluded date, the moved one at its new time.
  QList<QPair<QDateTime, QString>> attese;
  for (const QDateTime& d : espansione("FREQ=WEEKLY;BYDAY=MO,WE;COUNT=6", QDateTime(QDate(2025, 3, 10), QTime(14, 0)),
                                       QDate(2025, 3, 1), QDate(2025, 4, 30))) {
    if (d.date() == QDate(2025, 3, 12)) continue;
    if (d.date() == QDate(2025, 3, 17)) attese << qMakePair(QDateTime(d.date(), QTime(16, 0)), QStringLiteral("Riunione spostata"));
    else attese << qMakePair(d, QStringLiteral("Riunione cloud"));
  }
  std::sort(attese.begin(), attese.end());
  EXPECT_EQ(attese.size(), 5);
  EXPECT_EQ(occorrenze(QStringLiteral("riunione@prova"), QDate(2025, 3, 1), QDate(2025, 4, 30)), attese);
  // The monthly pattern: the last Friday of each month to June.
  QList<QPair<QDateTime, QString>> venerdi;
  for (const QDateTime& d : espansione("FREQ=MONTHLY;BYDAY=-1FR;UNTIL=20250630T235959", QDateTime(QDate(2025, 3, 28), QTime(17, 0)),
                                       QDate(2025, 1, 1), QDate(2025, 12, 31)))
    venerdi << qMakePair(d, QStringLiteral("Chiusura mese"));
  EXPECT_EQ(venerdi.size(), 4);
  EXPECT_EQ(occorrenze(QStringLiteral("chiusura@prova"), QDate(2025, 1, 1), QDate(2025, 12, 31)), venerdi);

  // The tasks.
  q.setSql(QStringLiteral("SELECT DESCRIZIONE, DATASCADENZA, DONE, PRIORITA, IDUTENTE FROM TODOLIST WHERE SYNC_ID_GOOGLE_STRING = ?"));
  q.addBind(QStringLiteral("pec@prova"));
  ASSERT_TRUE(q.open() && !q.eof());
  EXPECT_EQ(q.value(0).toString(), QStringLiteral("Rinnovare la PEC"));
  EXPECT_EQ(q.value(1).toDate(), QDate(2025, 3, 20));
  EXPECT_FALSE(q.value(2).toBool());
  EXPECT_EQ(q.value(3).toInt(), 4);
  EXPECT_EQ(q.value(4).toLongLong(), mario);
  EXPECT_TRUE(valore(QStringLiteral("SELECT DONE FROM TODOLIST WHERE SYNC_ID_GOOGLE_STRING = 'bollo@prova'")).toBool());
  EXPECT_EQ(valore(QStringLiteral("SELECT PRIORITA FROM TODOLIST WHERE SYNC_ID_GOOGLE_STRING = 'bollo@prova'")).toInt(), 2);
}

TEST_P(ImportaCloud, SecondaImportazioneEModificheSuccessive) {
  ASSERT_TRUE(importa(feed()).ok());
  const int eventi = righe("SCHEDULER"), voci = righe("TODOLIST");
  // The same feed again: nothing changes.
  EsitoImportazioneCloud e = importa(feed());
  ASSERT_TRUE(e.ok());
  EXPECT_EQ(e.eventiNuovi + e.eventiAggiornati + e.attivitaNuove + e.attivitaAggiornate, 0);
  EXPECT_EQ(e.invariati, 6);  // a row without a change stamp in the feed is never rewritten
  EXPECT_EQ(righe("SCHEDULER"), eventi);
  EXPECT_EQ(righe("TODOLIST"), voci - 0);
  // A new caption without a later stamp is not taken; with one it is.
  const QPair<QByteArray, QByteArray> titolo{"SUMMARY:Sopralluogo cloud", "SUMMARY:Sopralluogo rinviato"};
  e = importa(feed({titolo}));
  EXPECT_EQ(e.eventiAggiornati, 0);
  e = importa(feed({titolo, {"LAST-MODIFIED:20250301T120000Z\nBEGIN:VALARM", "LAST-MODIFIED:20250305T120000Z\nBEGIN:VALARM"}}));
  EXPECT_EQ(e.eventiAggiornati, 1);
  EXPECT_EQ(valore(QStringLiteral("SELECT CAPTION FROM SCHEDULER WHERE SYNC_ID_GOOGLE_STRING = 'sopralluogo@prova'")).toString(),
            QStringLiteral("Sopralluogo rinviato"));
  EXPECT_EQ(righe("SCHEDULER"), eventi);
  // iCloud keys events by its own column.
  e = importa(feed(), QStringLiteral("2"));
  EXPECT_EQ(e.eventiNuovi, 4);
  EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM SCHEDULER WHERE SYNC_ID_ICLOUD = 'ferie@prova'")).toInt(), 1);
}

TEST_P(ImportaCloud, TestoNonICalendarNonScriveNulla) {
  const int eventi = righe("SCHEDULER");
  const EsitoImportazioneCloud e = importa("<html>pagina di accesso</html>");
  EXPECT_FALSE(e.ok());
  EXPECT_EQ(e.errore, QStringLiteral("il calendario ricevuto non è in formato iCalendar"));
  EXPECT_EQ(righe("SCHEDULER"), eventi);
}

TEST_P(ImportaCloud, FeedDaServerHttps) {
  QTemporaryDir cartellaFeed;
  const QString percorsoFeed = cartellaFeed.filePath(QStringLiteral("feed.ics"));
  {
    QFile f(percorsoFeed);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(feed());
  }
  testnet::ServerDiProva server;
  ASSERT_TRUE(server.avvia(QStringLiteral("server_http.py"), {QStringLiteral("--cert"), testnet::certificatoDiProva().cert,
                                                              QStringLiteral("--chiave"), testnet::certificatoDiProva().chiave,
                                                              QStringLiteral("--file"), percorsoFeed}))
      << server.errori().toStdString();
  const auto imposta = [&](const QString& indirizzo, const char* cloud) {
    ASSERT_TRUE(dati().execute(QStringLiteral("UPDATE SOGGETTI SET CLOUDDEFAULT = ?, DOWNLOADEVENTI = ?, DOWNLOADTASK = ?, "
                                              "INDIRIZZOAGENDACLOUD = ? WHERE CODICE = ?"),
                               {QLatin1String(cloud), true, true, shared::CifraSegreto(indirizzo), mario}));
  };
  const int eventi = righe("SCHEDULER");
  // No cloud chosen: nothing is fetched.
  imposta(QStringLiteral("https://127.0.0.1:%1/file").arg(server.porta()), "");
  EsitoImportazioneCloud e = ImportaEventiCloud(dati(), mario, testnet::certificatoDiProva().cert);
  EXPECT_TRUE(e.ok());
  EXPECT_EQ(e.eventiNuovi, 0);
  // A plain http address is refused.
  imposta(QStringLiteral("http://127.0.0.1:%1/file").arg(server.porta()), "1");
  e = ImportaEventiCloud(dati(), mario, testnet::certificatoDiProva().cert);
  EXPECT_EQ(e.errore, QStringLiteral("l'indirizzo del calendario deve iniziare con https://"));
  // A server that does not answer: its message, nothing written.
  imposta(QStringLiteral("https://127.0.0.1:9/file"), "1");
  e = ImportaEventiCloud(dati(), mario, testnet::certificatoDiProva().cert);
  EXPECT_FALSE(e.ok());
  EXPECT_FALSE(e.errore.isEmpty());
  EXPECT_EQ(righe("SCHEDULER"), eventi);
  // The feed over HTTPS, its address sealed in the user's row.
  imposta(QStringLiteral("https://127.0.0.1:%1/file").arg(server.porta()), "1");
  EXPECT_FALSE(valore(QStringLiteral("SELECT INDIRIZZOAGENDACLOUD FROM SOGGETTI WHERE CODICE = ?"), {mario})
                   .toString()
                   .contains(QStringLiteral("127.0.0.1")));
  e = ImportaEventiCloud(dati(), mario, testnet::certificatoDiProva().cert);
  ASSERT_TRUE(e.ok()) << e.errore.toStdString();
  EXPECT_EQ(e.eventiNuovi, 4);
  EXPECT_EQ(e.attivitaNuove, 2);
  EXPECT_TRUE(e.testo().startsWith(QStringLiteral("Importazione agenda cloud: 4 eventi nuovi")));
}

QUORLEN_SU_OGNI_MOTORE(ImportaCloud);
