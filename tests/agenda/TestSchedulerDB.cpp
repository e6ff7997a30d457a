// The storage bound to SCHEDULER on both engines, on the factory tables: rows load
// and post back unchanged, new events take their id from the insert, occurrences
// deleted and dragged write the rows they should, the refresh follows the program's
// flag; the archive step that moves identity-document deadlines to their own kind;
// the effects of an entry on the step or register entry it is linked to.

#include "ArchivioAgenda.h"
#include "agenda/ServiziAgenda.h"
#include "agenda/storage/CachedEventList.h"
#include "agenda/storage/SchedulerDBStorage.h"
#include "archive/AggiornaArchivio.h"
#include "archive/CreaArchivio.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"
#include "shared/dati/Date.h"
#include "shared/dati/Globali.h"
#include "shared/dati/Messaggi.h"
#include "support/Archivi.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace agenda;

namespace {

// Both helpers give a moment of March 2025: d as the scheduler's DataOra, t as the QDateTime that
// goes to and comes from the database.
DataOra d(int g, int h = 0, int m = 0) { return DataOraDa(2025, 3, g, h, m); }
QDateTime t(int g, int h = 0, int m = 0) { return QDateTime(QDate(2025, 3, g), QTime(h, m)); }

// A 40-byte daily pattern record, with bytes no editor writes in its spare places.
QByteArray ricorrenzaGiornaliera(int conteggio) {
  // Fields not set here keep the record's defaults, so rows built with the same count hold
  // identical bytes and can be compared whole.
  RecordRicorrenza r;
  r.RecurrenceByte = static_cast<quint8>(Recurrence::reDaily);
  r.DayTypeByte = static_cast<quint8>(DayType::dtEveryDay);
  r.Count = conteggio;
  r.Finish = -1.0;
  // An implausible dismiss date on purpose: if loading or posting rebuilt the record instead of
  // carrying its bytes, this value would be lost.
  r.DismissDate = 0x00FF00FF;
  QByteArray b = r.Scrivi();
  return b;
}

// Each test starts from freshly prepared tables. Rows go in by plain SQL through riga and esegui,
// apri opens the storage over them, and valore and fotografia read the result back from the
// database, so a check never relies on the storage's own memory.
class SchedulerDB : public prova::ArchivioAgenda {
 protected:
  void SetUp() override {
    ProvaSuMotore::SetUp();
    preparaArchivio({"SCHEDULER", "TODOLIST", "SOGGETTI", "ITER", "REGISTRO"});
    // FullRefresh reloads only while this global flag is set. One test below clears it, so it is
    // set again before each test.
    shared::AgendaAggiornabile = true;
  }
  void TearDown() override {
    // The storage works on the session given by dati(), so it has to go before the base class
    // tears down.
    storage.reset();
    ArchivioAgenda::TearDown();
  }
  void esegui(const QString& sql, const QVariantList& v = {}) {
    QString e;
    // A failed ASSERT leaves only this helper, not the test that called it; the test goes on with
    // the failure recorded.
    ASSERT_TRUE(dati().execute(sql, v, &e)) << e.toStdString() << " in " << sql.toStdString();
  }
  qint64 riga(const QVariantList& v) {
    // The values are positional: v must hold 24 of them, in the order of the column list, since
    // nothing here checks the number.
    db::Query q(&dati());
    q.setSql(QStringLiteral("INSERT INTO SCHEDULER (TYPE, START, FINISH, CAPTION, OPTIONS, PARENTID, RECURRENCEINDEX, "
                            "RECURRENCEINFO, RESOURCEID, STATE, LABELCOLOR, TIPOLINK, IDLINK, IDLINK2, PRIVATE, SYNC_ID, "
                            "AVVISATUTTI, DONE, IDSPESE, LASTUPDATE, MESSAGE, LOCATION, REMINDERDATE, REMINDERMINUTES) "
                            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) RETURNING ID"));
    for (const QVariant& x : v) q.addBind(x);
    QString e;
    // EXPECT rather than ASSERT, because googletest's ASSERT macros need a function that returns
    // void.
    EXPECT_TRUE(q.exec(&e)) << e.toStdString();
    return q.lastInsertId().toLongLong();
  }
  // Every column of every row, in id order.
  QList<QVariantList> fotografia() {
    QList<QVariantList> righe;
    db::Query q(&dati());
    // SELECT * takes in columns that the storage does not know as well, and the order by id lets
    // two snapshots be compared row by row.
    q.setSql(QStringLiteral("SELECT * FROM SCHEDULER ORDER BY ID"));
    EXPECT_TRUE(q.open());
    for (; !q.eof(); q.next()) {
      QVariantList r;
      for (int i = 0; i < q.fieldNames().size(); ++i) r.append(q.value(i));
      righe.append(r);
    }
    return righe;
  }
  QVariant valore(const QString& sql, const QVariantList& v = {}) { return db::scalar(dati(), sql, v); }
  SchedulerDBStorage& apri(const QVariant& utente = 1) {
    storage = std::make_unique<SchedulerDBStorage>(&dati());
    QString e;
    EXPECT_TRUE(storage->Apri(&e)) << e.toStdString();
    // The user is set as the resource and as the filter before the refresh, so that the loading
    // below reads that user's rows.
    storage->ImpostaRisorsa(utente, QStringLiteral("mrossi"));
    storage->SetFiltroRisorsa(utente);
    storage->FullRefresh();
    return *storage;
  }
  // The fixture shaped as the demonstration's agenda.
  void agendaDimostrativa() {
    // Nulls that still carry a type, so a bound parameter is known as text or as a date even
    // without a value.
    const QVariant nessuno(QMetaType::fromType<QString>());
    const QVariant nessunaData(QMetaType::fromType<QDateTime>());
    // The insertion order matters: on the fresh table the rows take ids 1 to 8, and the tests
    // refer to the pattern as 3, to the linked event as 7 and to this one as 1.
    riga({0, t(3, 9), t(3, 10), "Sopralluogo", 2, -1, -1, QVariant(QMetaType::fromType<QByteArray>()), 1, 2, 536870912, 0, 0, 0,
          false, "g-1", true, false, nessuno, t(1, 8), "Portare il metro", "Via Roma 1", t(3, 8, 45), 15});
    riga({0, t(4), t(5), "Ferie", 3, -1, -1, QVariant(QMetaType::fromType<QByteArray>()), 1, 0, 536870912, 0, 0, 0, false, nessuno,
          false, false, nessuno, nessunaData, nessuno, nessuno, nessunaData, 15});
    // A daily pattern of ten from 3 March, so index 0 is the 3rd and index n falls on day 3 + n.
    // Its id is kept as the parent of the next two rows.
    const qint64 p = riga({1, t(3, 14), t(3, 15), "Riunione", 6, -1, -1, ricorrenzaGiornaliera(10), 1, 2, 255, 0, 0, 0, false,
                           nessuno, false, false, nessuno, nessunaData, nessuno, nessuno, t(3, 13, 45), 15});
    // TYPE 3 marks an occurrence as deleted: index 2, the one of 5 March, must not appear in the
    // agenda.
    riga({3, t(5, 14), t(5, 15), "Riunione", 6, p, 2, ricorrenzaGiornaliera(10), 1, 2, 255, 0, 0, 0, false, nessuno, false,
          false, nessuno, nessunaData, nessuno, nessuno, nessunaData, 15});
    // TYPE 4 is an occurrence changed on its own: index 3, on 6 March, moved from 14:00 to 16:00.
    // Its caption is null, a value that must also survive a rewrite.
    riga({4, t(6, 16), t(6, 17), nessuno, 6, p, 3, ricorrenzaGiornaliera(10), 1, 2, 255, 0, 0, 0, false, nessuno, false, false,
          nessuno, nessunaData, nessuno, nessuno, nessunaData, 15});
    riga({0, t(7, 9), t(7, 10), "Visita medica", 2, -1, -1, QVariant(QMetaType::fromType<QByteArray>()), 1, 2, 536870912, 0, 0,
          0, true, nessuno, false, false, nessuno, nessunaData, "Privato", "Ospedale", nessunaData, 15});
    // The link fields carry type 6, id 41 and second id 9, and the expense ids are two numbers
    // separated by CR LF.
    riga({0, t(8, 9), t(8, 10), "Consegna tavole", 2, -1, -1, QVariant(QMetaType::fromType<QByteArray>()), 1, 2, 536870912, 6,
          41, 9, false, nessuno, false, true, "12\r\n15", t(8, 11), nessuno, nessuno, nessunaData, 15});
    riga({0, t(3, 9), t(3, 10), "Di un altro", 2, -1, -1, QVariant(QMetaType::fromType<QByteArray>()), 2, 2, 536870912, 0, 0, 0,
          false, nessuno, false, false, nessuno, nessunaData, nessuno, nessuno, nessunaData, 15});
  }

  std::unique_ptr<SchedulerDBStorage> storage;
};

}  // namespace

TEST_P(SchedulerDB, CaricaERiscriveOgniColonnaInvariata) {
  agendaDimostrativa();
  const QList<QVariantList> prima = fotografia();
  SchedulerDBStorage& s = apri();
  ASSERT_EQ(s.EventCount(), 7);  // the other user's row is not read
  SchedulerEvent* p = s.GetEventByID(3);
  ASSERT_NE(p, nullptr);
  // The chain holds the two exceptions, the deleted occurrence and the moved one; ordinary
  // occurrences have no row.
  EXPECT_EQ(p->GetRecurrenceChain().size(), 2);
  EXPECT_EQ(p->GetFieldValueDef(CampoRecurrenceInfo, {}).toByteArray(), ricorrenzaGiornaliera(10));
  // Posting every event writes every field back.
  for (int i = 0; i < s.EventCount(); ++i) {
    SchedulerEvent* e = s.Events(i);
    e->BeginEditing();
    // No field has changed, so the event is marked as modified by hand to make EndEditing write
    // it.
    e->SetModified(true);
    e->EndEditing();
  }
  EXPECT_TRUE(s.UltimoErrore().isEmpty()) << s.UltimoErrore().toStdString();
  const QList<QVariantList> dopo = fotografia();
  // An ASSERT, since the loops below index both snapshots by the same row number.
  ASSERT_EQ(dopo.size(), prima.size());
  for (int i = 0; i < prima.size(); ++i)
    for (int c = 0; c < prima[i].size(); ++c)
      EXPECT_EQ(dopo[i][c], prima[i][c]) << "riga " << i << " colonna " << c;
  // The custom fields by name, through the services the other areas use.
  ServiziAgenda::ApriStorage(dati(), 1, QStringLiteral("mrossi"));
  // The services take the id as text, and the field name in lower case below must still find
  // IDSPESE.
  SchedulerEvent* legato = ServiziAgenda::EventoPerID(QStringLiteral("7"));
  ASSERT_NE(legato, nullptr);
  QVariant v;
  ASSERT_TRUE(ServiziAgenda::LeggiCampo(legato, QStringLiteral("idspese"), v));
  EXPECT_EQ(LeggiIdSpese(v), (QList<qint64>{12, 15}));
  EXPECT_EQ(ScriviIdSpese({12, 15}), QStringLiteral("12\r\n15"));
}

TEST_P(SchedulerDB, NuovoEventoEScrittureUguali) {
  SchedulerDBStorage& s = apri();
  int modifiche = 0;
  // The handler runs before the row is written, so the LASTUPDATE it sets goes out with the same
  // post. Returning false lets the write proceed.
  s.OnEventModified = [&](SchedulerEvent& e) {
    ++modifiche;
    e.SetCustomFieldValueByName(QStringLiteral("LASTUPDATE"), t(17, 8));
    return false;
  };
  // Inserted after the storage was loaded, and for another user, so the storage knows nothing of
  // this row. An id worked out from the loaded events would clash with it.
  riga({0, t(2, 9), t(2, 10), "Già presente", 2, -1, -1, QVariant(QMetaType::fromType<QByteArray>()), 2, 2, 0, 0, 0, 0, false,
        QVariant(QMetaType::fromType<QString>()), false, false, QVariant(QMetaType::fromType<QString>()),
        QVariant(QMetaType::fromType<QDateTime>()), QVariant(QMetaType::fromType<QString>()),
        QVariant(QMetaType::fromType<QString>()), QVariant(QMetaType::fromType<QDateTime>()), 15});
  SchedulerEvent* e = s.createEvent();
  e->SetStart(d(10, 9));
  e->SetFinish(d(10, 10));
  e->SetCaption(QStringLiteral("Rilievo"));
  e->SetResourceID(1);
  e->Post();
  ASSERT_FALSE(e->ID().isNull());
  // The new event has the highest id in the table, so it was taken from the insert.
  EXPECT_EQ(e->ID().toLongLong(), valore(QStringLiteral("SELECT MAX(ID) FROM SCHEDULER")).toLongLong());
  EXPECT_EQ(valore(QStringLiteral("SELECT CAPTION FROM SCHEDULER WHERE ID = ?"), {e->ID()}), QVariant(QStringLiteral("Rilievo")));
  // The same caption written twice on a stored event posts once.
  modifiche = 0;
  // Outside BeginEditing and EndEditing a setter posts at once. The second call brings an equal
  // value and must neither write nor reach the handler, so the count stays at 1.
  e->SetCaption(QStringLiteral("Rilievo topografico"));
  e->SetCaption(QStringLiteral("Rilievo topografico"));
  EXPECT_EQ(modifiche, 1);
  EXPECT_EQ(valore(QStringLiteral("SELECT CAPTION FROM SCHEDULER WHERE ID = ?"), {e->ID()}),
            QVariant(QStringLiteral("Rilievo topografico")));
  EXPECT_EQ(valore(QStringLiteral("SELECT LASTUPDATE FROM SCHEDULER WHERE ID = ?"), {e->ID()}).toDateTime(), t(17, 8));
}

TEST_P(SchedulerDB, OccorrenzaEliminataEModelloConLaCatena) {
  agendaDimostrativa();
  SchedulerDBStorage& s = apri();
  SchedulerFilteredEventList lista;
  // The window covers 4 March only, where the pattern has index 1. The all-day "Ferie" is there
  // too, so the loop picks by type rather than by position.
  s.GetEvents(lista, d(4), d(4, 23, 59), 1);
  SchedulerControlEvent* o = nullptr;
  for (int i = 0; i < lista.Count(); ++i)
    if (lista.GetEvent(i)->EventType() == EventType::etOccurrence) o = lista.GetEvent(i);
  ASSERT_NE(o, nullptr);
  // An occurrence has no row to remove. Deleting it inserts a TYPE 3 row with the pattern's id and
  // its index, and that row hides it.
  o->Delete();
  EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM SCHEDULER WHERE TYPE = 3 AND PARENTID = 3 AND RECURRENCEINDEX = 1"))
                .toInt(),
            1);
  // The list is filled again because the occurrences are worked out on each request; the new
  // exception must now suppress this one.
  s.GetEvents(lista, d(4), d(4, 23, 59), 1);
  for (int i = 0; i < lista.Count(); ++i) EXPECT_NE(lista.GetEvent(i)->EventType(), EventType::etOccurrence);
  // Deleting the pattern has to take its exceptions along, both those of the fixture and the one
  // just added, or they would point to a parent that no longer exists.
  s.GetEventByID(3)->Delete();
  EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM SCHEDULER WHERE ID = 3 OR PARENTID = 3")).toInt(), 0);
  EXPECT_EQ(s.GetEventByID(3), nullptr);
}

TEST_P(SchedulerDB, OccorrenzaTrascinataSenzaEConCopia) {
  agendaDimostrativa();
  SchedulerDBStorage& s = apri();
  // The two passes use different days because the first turns the occurrence of 8 March into an
  // exception, which the second could no longer find as a plain occurrence.
  for (bool copia : {false, true}) {
    SchedulerCachedEventList lista;
    // The list is registered for as long as it is used and removed at the end of each pass, before
    // it goes out of scope, so the storage keeps no pointer to a dead list.
    s.AddListener(&lista);
    const int giorno = copia ? 9 : 8;
    s.GetEvents(lista, d(giorno), d(giorno, 23, 59), 1);
    SchedulerControlEvent* o = nullptr;
    for (int i = 0; i < lista.Count(); ++i)
      if (lista.GetEvent(i)->EventType() == EventType::etOccurrence) o = lista.GetEvent(i);
    ASSERT_NE(o, nullptr);
    // The steps of a drag, in order: select, announce the update, clone the selection, move the
    // clone. Nothing reaches the database until PostClones.
    lista.AddToSelection(o, ModificatoreSelezione::Nessuno);
    lista.BeforeUpdate();
    lista.CreateClones().GetEvent(0)->MoveTo(d(giorno, 17));
    const qint64 primaMax = valore(QStringLiteral("SELECT MAX(ID) FROM SCHEDULER")).toLongLong();
    // Without copy the moved occurrence becomes an exception of its pattern, TYPE 4. With copy it
    // becomes an independent event, TYPE 0, and the series stays as it was.
    EXPECT_TRUE(lista.PostClones(copia));
    s.RemoveListener(&lista);
    const qint64 nuovo = valore(QStringLiteral("SELECT MAX(ID) FROM SCHEDULER")).toLongLong();
    // One more than the old maximum means that the drag inserted a single row.
    ASSERT_EQ(nuovo, primaMax + 1);
    EXPECT_EQ(valore(QStringLiteral("SELECT TYPE FROM SCHEDULER WHERE ID = ?"), {nuovo}).toInt(), copia ? 0 : 4);
    EXPECT_EQ(valore(QStringLiteral("SELECT START FROM SCHEDULER WHERE ID = ?"), {nuovo}).toDateTime(), t(giorno, 17));
    const QVariant genitore = valore(QStringLiteral("SELECT PARENTID FROM SCHEDULER WHERE ID = ?"), {nuovo});
    if (copia) {
      // A copy must not keep its tie to the series: no parent, and index -1 as on plain events.
      EXPECT_TRUE(genitore.isNull());
      EXPECT_EQ(valore(QStringLiteral("SELECT RECURRENCEINDEX FROM SCHEDULER WHERE ID = ?"), {nuovo}).toInt(), -1);
    } else {
      EXPECT_EQ(genitore.toInt(), 3);
      // 8 March is five days after the start on the 3rd, so the index is 5. It still names the
      // original place in the series, whatever the new time.
      EXPECT_EQ(valore(QStringLiteral("SELECT RECURRENCEINDEX FROM SCHEDULER WHERE ID = ?"), {nuovo}).toInt(), 5);
    }
  }
}

TEST_P(SchedulerDB, ErroreInScritturaChiudeLaModifica) {
  agendaDimostrativa();
  SchedulerDBStorage& s = apri();
  SchedulerCachedEventList lista;
  s.AddListener(&lista);
  s.GetEvents(lista, d(3), d(3, 23, 59), 1);
  SchedulerControlEvent* c = nullptr;
  for (int i = 0; i < lista.Count(); ++i)
    if (lista.GetEvent(i)->Caption() == QStringLiteral("Sopralluogo")) c = lista.GetEvent(i);
  ASSERT_NE(c, nullptr);
  // The source event is taken now, so its editing state can be checked after the failed post.
  SchedulerEvent* sorgente = c->Source();
  // Dropping the table is a plain way to make the next write fail on either engine.
  esegui(QStringLiteral("DROP TABLE SCHEDULER"));
  c->SetCaption(QStringLiteral("Sopralluogo rinviato"));
  EXPECT_FALSE(lista.PostEvent(c));
  // A failed write must still close the edit; otherwise the event would stay in editing and later
  // changes would not be posted.
  EXPECT_FALSE(sorgente->IsEditing());
  EXPECT_FALSE(s.UltimoErrore().isEmpty());
  s.RemoveListener(&lista);
}

TEST_P(SchedulerDB, RefreshSecondoIlFlagDelProgramma) {
  agendaDimostrativa();
  SchedulerDBStorage& s = apri();
  SchedulerEvent* primo = s.Events(0);
  // Deleted by SQL behind the storage's back, so only a real reload can notice it.
  esegui(QStringLiteral("DELETE FROM SCHEDULER WHERE ID = 1"));
  shared::AgendaAggiornabile = false;
  s.FullRefresh();
  EXPECT_EQ(s.EventCount(), 7);
  // The pointers are compared: with the flag off the events are not even rebuilt, and the deleted
  // row is still listed.
  EXPECT_EQ(s.Events(0), primo);
  shared::AgendaAggiornabile = true;
  s.FullRefresh();
  EXPECT_EQ(s.EventCount(), 6);
  // Another user's agenda.
  s.CaricaAgendaUtente(2, QStringLiteral("abianchi"));
  ASSERT_EQ(s.EventCount(), 1);
  EXPECT_EQ(s.Events(0)->Caption(), QStringLiteral("Di un altro"));
  // Loading another user's agenda also switches the resource, not just the rows.
  EXPECT_EQ(s.ResourceIDs(0), QVariant(2));
}

TEST_P(SchedulerDB, ScadenzeDocumentoPassanoAlTipo13) {
  const QString doc = QLatin1String(archive::TitoloScadenzaDocumento);
  const QVariant n(QMetaType::fromType<QString>()), nd(QMetaType::fromType<QDateTime>());
  const QVariant nb(QMetaType::fromType<QByteArray>());
  // Both events carry link type 12 and id 40, so only the caption tells an identity-document
  // deadline from a fee note's.
  riga({0, t(3), t(4), doc, 3, -1, -1, nb, 1, 0, 0, 12, 40, 0, false, n, false, false, n, nd, n, n, nd, 15});
  riga({0, t(3), t(4), "Scadenza residuo parcella n. 40/2025", 3, -1, -1, nb, 1, 0, 0, 12, 40, 0, false, n, false, false, n, nd,
        n, n, nd, 15});
  // The description starts with the title but goes on after a line break, so the step has to
  // recognise the beginning of the text, not the whole of it.
  esegui(QStringLiteral("INSERT INTO TODOLIST (IDUTENTE, DESCRIZIONE, PRIORITA, DONE, TIPOLINK, IDLINK, IDLINK2, ORDINE) "
                        "VALUES (1, ?, 0, ?, 12, 40, 0, 1)"),
         {QVariant(doc + QStringLiteral("\r\nCarta d'identità di Rossi")), false});
  esegui(QStringLiteral("INSERT INTO TODOLIST (IDUTENTE, DESCRIZIONE, PRIORITA, DONE, TIPOLINK, IDLINK, IDLINK2, ORDINE) "
                        "VALUES (1, ?, 0, ?, 12, 40, 0, 2)"),
         {QVariant(QStringLiteral("Sollecito residuo parcella")), false});
  QString e;
  ASSERT_TRUE(archive::PassoScadenzeDocumentoIdentita(dati(), main->SessionSYSTEM, &e)) << e.toStdString();
  // Two for each kind: one event and one to-do entry. The step must convert both tables and leave
  // the fee note's pair on the old type.
  EXPECT_EQ(ServiziAgenda::ContaVoci(TipoLinkScadenzaDocumentoIdentita, 40), 2);
  EXPECT_EQ(ServiziAgenda::ContaVoci(TipoLinkResiduoParcella, 40), 2);
  EXPECT_EQ(valore(QStringLiteral("SELECT TIPOLINK FROM SCHEDULER WHERE CAPTION = ?"), {doc}).toInt(), 13);
  // Deleting the subject's deadlines leaves the fee note's alone.
  ASSERT_TRUE(ServiziAgenda::EliminaVoci(TipoLinkScadenzaDocumentoIdentita, 40, &e)) << e.toStdString();
  // The two kinds share the id 40, so this deletion is right only if it goes by type as well as by
  // id.
  EXPECT_EQ(ServiziAgenda::ContaVoci(TipoLinkScadenzaDocumentoIdentita, 40), 0);
  EXPECT_EQ(ServiziAgenda::ContaVoci(TipoLinkResiduoParcella, 40), 2);
}

TEST_P(SchedulerDB, EffettiSullaFaseESulRegistro) {
  esegui(QStringLiteral("INSERT INTO SOGGETTI (CODICE, LOGIN) VALUES (7, 'mrossi')"));
  // The effects take the user from the current record of this table. It must be open and placed on
  // code 7 before they run, as 7 is the value expected in FATTODA.
  main->TableUTENTECORRENTE.setSession(&dati());
  main->TableUTENTECORRENTE.setTableName(QStringLiteral("SOGGETTI"));
  ASSERT_TRUE(main->TableUTENTECORRENTE.open());
  ASSERT_TRUE(main->TableUTENTECORRENTE.locate(QStringLiteral("CODICE"), {7}));
  esegui(QStringLiteral("INSERT INTO ITER (IDUNICO, IDPRATICA) VALUES (41, 9)"));
  esegui(QStringLiteral("INSERT INTO REGISTRO (IDUNICO, IDPRATICA) VALUES (5, 9)"));
  // Fixes the program's current day, so the dates written below do not depend on when the test
  // runs.
  shared::ImpostaOggi(QDate(2025, 3, 12));
  // Lambdas, so that each check runs its query again after the latest effect.
  const auto fattoIl = [&] { return valore(QStringLiteral("SELECT FATTOIL FROM ITER WHERE IDUNICO = 41")); };
  const auto fattoDa = [&] { return valore(QStringLiteral("SELECT FATTODA FROM ITER WHERE IDUNICO = 41")); };
  // An event in progress is done today; an event of last week on its own day.
  EffettoFattoEvento(TipoLinkIter, 41, true, t(12, 9), t(12, 11), t(12, 10));
  EXPECT_EQ(fattoIl().toDate(), QDate(2025, 3, 12));
  EXPECT_EQ(fattoDa().toInt(), 7);
  EffettoFattoEvento(TipoLinkIter, 41, true, t(4, 9), t(4, 11), t(12, 10));
  // The event ended on 4 March, well before "now" on the 12th, so the step is dated to the event's
  // day and not to today.
  EXPECT_EQ(fattoIl().toDate(), QDate(2025, 3, 4));
  EffettoFattoEvento(TipoLinkIter, 41, false, t(4, 9), t(4, 11), t(12, 10));
  // Undoing clears both the date and the user, back to null rather than to an empty value or zero.
  EXPECT_TRUE(fattoIl().isNull());
  EXPECT_TRUE(fattoDa().isNull());
  EffettoFattoVoce(TipoLinkIter, 41, true);
  // A to-do entry has no times of its own, so the date is today's.
  EXPECT_EQ(fattoIl().toDate(), QDate(2025, 3, 12));
  EffettoFattoVoce(TipoLinkRegistro, 5, true);
  EXPECT_EQ(valore(QStringLiteral("SELECT FATTODA FROM REGISTRO WHERE IDUNICO = 5")).toInt(), 7);
  EffettoFattoVoce(TipoLinkRegistro, 5, false);
  // toInt gives 0 for a null as well, so this accepts either a zero or a cleared column.
  EXPECT_EQ(valore(QStringLiteral("SELECT FATTODA FROM REGISTRO WHERE IDUNICO = 5")).toInt(), 0);
  EffettoNuovoEventoIter(41, t(20, 9));
  // A new event linked to a step moves the step's deadline to the event's day.
  EXPECT_EQ(valore(QStringLiteral("SELECT DATASCADENZA FROM ITER WHERE IDUNICO = 41")).toDate(), QDate(2025, 3, 20));
  // The fixed day is global, so it is cleared here with a null date; the privacy checks below do
  // not use it.
  shared::ImpostaOggi({});
  // Privacy: another user sees the placeholder only.
  const VistaEvento altrui = VistaPerUtente("Visita", "Referto", "Ospedale", true, 7, 8);
  EXPECT_EQ(altrui.caption, QStringLiteral("Evento privato"));
  // The message and the place are emptied along with the caption, and nascosto tells the caller
  // that the view was masked. With equal user codes, 7 and 7, the real caption comes through.
  EXPECT_TRUE(altrui.message.isEmpty() && altrui.location.isEmpty() && altrui.nascosto);
  EXPECT_EQ(VistaPerUtente("Visita", "Referto", "Ospedale", true, 7, 7).caption, QStringLiteral("Visita"));
}

// TEST_P bodies run only once they are instantiated with parameters; this line does it for the
// fixture.
QUORLEN_SU_OGNI_MOTORE(SchedulerDB);
