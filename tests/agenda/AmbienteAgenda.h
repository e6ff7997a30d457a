/*
 * Builds a small filled agenda for each test: SetUp makes the archive through the base fixture,
 * adds the users, opens the main window's tables on the data session, then writes the events and
 * fixes the clock. The order matters, because the current user's filter and the events need the
 * codes that `utente` returns, and those calls need the session the base fixture opened. The ids
 * of the main rows stay in fields for the tests to use. TearDown releases the clock before the
 * base closes the storage and drops the main window.
 */
#pragma once
// The agenda's fixture on both engines, over the factory tables: two users (MARIO,
// signed in, and LUCA) and a week of March 2025 (a daily meeting, an all-day leave,
// a done delivery, a private visit, a colleague's private and public events), a
// category, the agenda's clipboard, "now" fixed on 3 March 2025 at 08:30:15.
#include "ArchivioAgenda.h"
#include "agenda/ServiziAgenda.h"
#include "agenda/storage/DataOra.h"
#include "agenda/storage/RecurrenceInfo.h"
#include "archive/CreaArchivio.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"
#include "shared/dati/Globali.h"
#include "shared/dati/Messaggi.h"
#include "support/Archivi.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>
#include <iostream>
#include <memory>

namespace prova {

using namespace agenda;
using shared::Pulsante;
using shared::RisponditoreMessaggi;

// The month and year are fixed: t(3, 8, 45) is 3 March at 8:45, and t(4) is the midnight that
// begins the 4th.
inline QDateTime t(int g, int h = 0, int m = 0) { return QDateTime(QDate(2025, 3, g), QTime(h, m)); }

// Renders the widget into a folder beside the test program; a second call with the same `nome`
// replaces the earlier picture.
inline void schermata(QWidget* w, const char* nome) {
  const QString cartella = QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots");
  QDir().mkpath(cartella);
  const QString png = cartella + QLatin1Char('/') + QLatin1String(nome) + QStringLiteral(".png");
  w->grab().save(png);
  std::cout << "schermata: " << png.toStdString() << std::endl;
}

class AmbienteAgenda : public ArchivioAgenda {
 protected:
  void SetUp() override {
    ProvaSuMotore::SetUp();
    shared::ModalitaServer = pg();
    preparaArchivio({"SCHEDULER", "TODOLIST", "SOGGETTI", "ITER", "REGISTRO", "CATEGORIE", "PRATICHE"});
    // An ASSERT that fails inside `preparaArchivio` leaves only that function, so it has to be
    // checked here: `main` may still be null, and `utente` reaches the session through it.
    if (HasFatalFailure()) return;
    QString e;
    mario = utente("MARIO", 15);
    luca = utente("LUCA", 0);
    apri(main->TableUTENTECORRENTE, "SOGGETTI");
    main->TableUTENTECORRENTE.setFilter(QStringLiteral("CODICE = ?"), {mario});
    apri(main->TableUTENTEAGENDA, "SOGGETTI");
    main->TableUTENTEAGENDA.setFilter(QStringLiteral("UTENTI = ?"), {QStringLiteral("SI")});
    apri(main->TableUTENTI, "SOGGETTI");
    apri(main->TableSOGGETTI, "SOGGETTI");
    apri(main->TableSCHEDULER, "SCHEDULER");
    apri(main->TableTODOLIST, "TODOLIST");
    // A copy of the SCHEDULER definition, taken once that table is open; only the name changes, so
    // the clipboard has the agenda's own columns.
    db::TableDef appunti = main->TableSCHEDULER.definition();
    appunti.name = QStringLiteral("AGENDA_CLIPBOARD");
    ASSERT_TRUE(dati().createMemoryTable(appunti, &e)) << e.toStdString();
    settimana();
    // Sopralluogo has its reminder at 8:45, so at this time it is still 14 minutes and 45 seconds
    // away.
    ImpostaAdessoProva(DataOraDa(2025, 3, 3, 8, 30, 15));
    RisponditoreMessaggi::azzera();
  }
  void TearDown() override {
    // The fixed time is not held by the fixture and would outlive the test.
    ImpostaAdessoProva(std::nullopt);
    ArchivioAgenda::TearDown();
  }
  void apri(db::Table& tab, const char* nome) {
    tab.close();
    tab.setSession(&dati());
    tab.setTableName(QLatin1String(nome));
    QString e;
    ASSERT_TRUE(tab.open(&e)) << e.toStdString();
  }
  QVariant valore(const QString& sql, const QVariantList& v = {}) { return db::scalar(dati(), sql, v); }
  // Reads the new code back by LOGIN, so a login must be unique in the archive. The checks are
  // EXPECT because gtest's ASSERT macros cannot stand in a function that returns a value.
  qint64 utente(const char* login, int scala) {
    db::Table u;
    u.setSession(&dati());
    u.setTableName(QStringLiteral("SOGGETTI"));
    EXPECT_TRUE(u.open());
    u.append();
    u.setValue(QStringLiteral("COGNOME-RAGSOC"), QLatin1String(login));
    u.setValue(QStringLiteral("UTENTI"), QStringLiteral("SI"));
    u.setValue(QStringLiteral("LOGIN"), QLatin1String(login));
    u.setValue(QStringLiteral("PERMESSI"), QStringLiteral("7777777777777777"));
    u.setValue(QStringLiteral("AGENDATIMESCALE"), scala);
    u.setValue(QStringLiteral("ORALAVOROINI"), QTime(8, 0));
    u.setValue(QStringLiteral("ORALAVOROFIN"), QTime(18, 0));
    QString e;
    EXPECT_TRUE(u.post(&e)) << e.toStdString();
    return valore(QStringLiteral("SELECT CODICE FROM SOGGETTI WHERE LOGIN = ?"), {QLatin1String(login)}).toLongLong();
  }
  qint64 evento(qint64 chi, const QString& titolo, const QDateTime& inizio, const QDateTime& fine, const QVariantMap& altri = {}) {
    db::Table s;
    s.setSession(&dati());
    s.setTableName(QStringLiteral("SCHEDULER"));
    EXPECT_TRUE(s.open());
    s.append();
    s.setValue(QStringLiteral("TYPE"), 0);
    s.setValue(QStringLiteral("RESOURCEID"), chi);
    s.setValue(QStringLiteral("CAPTION"), titolo);
    s.setValue(QStringLiteral("START"), inizio);
    s.setValue(QStringLiteral("FINISH"), fine);
    s.setValue(QStringLiteral("OPTIONS"), 2);
    s.setValue(QStringLiteral("STATE"), 2);
    s.setValue(QStringLiteral("LABELCOLOR"), 536870912);
    s.setValue(QStringLiteral("PARENTID"), -1);
    s.setValue(QStringLiteral("RECURRENCEINDEX"), -1);
    s.setValue(QStringLiteral("DONE"), false);
    s.setValue(QStringLiteral("PRIVATE"), false);
    // The extra values come after the defaults, so a key in `altri` wins: Riunione's TYPE 1
    // replaces the 0 set above, Ferie's OPTIONS 3 replaces the 2.
    for (auto it = altri.cbegin(); it != altri.cend(); ++it) s.setValue(it.key(), it.value());
    QString e;
    EXPECT_TRUE(s.post(&e)) << e.toStdString();
    // Takes the highest id as that of the row just posted, which holds while ids grow and nothing
    // else writes in between.
    return valore(QStringLiteral("SELECT MAX(ID) FROM SCHEDULER")).toLongLong();
  }
  void settimana() {
    sopralluogo = evento(mario, QStringLiteral("Sopralluogo"), t(3, 9), t(3, 10),
                         {{QStringLiteral("LOCATION"), QStringLiteral("Lodi")},
                          {QStringLiteral("CATEGORIA"), QStringLiteral("CANTIERE")},
                          {QStringLiteral("MESSAGE"), QStringLiteral("Portare il metro")},
                          {QStringLiteral("REMINDERDATE"), t(3, 8, 45)},
                          {QStringLiteral("SYNC_ID_GOOGLE"), QStringLiteral("g-1")},
                          {QStringLiteral("SYNC_ID_ICLOUD"), QStringLiteral("i-1")}});
    // The finish is the midnight after the last day, so the leave covers 4 March alone.
    ferie = evento(mario, QStringLiteral("Ferie"), t(4), t(5), {{QStringLiteral("OPTIONS"), 3}});
    RecordRicorrenza r;
    r.RecurrenceByte = static_cast<quint8>(Recurrence::reDaily);
    r.DayTypeByte = static_cast<quint8>(DayType::dtEveryDay);
    // The count ends the series after ten meetings; the Finish of -1.0 below sets no end date.
    r.Count = 10;
    r.Finish = -1.0;
    riunione = evento(mario, QStringLiteral("Riunione"), t(3, 14), t(3, 15),
                      {{QStringLiteral("TYPE"), 1}, {QStringLiteral("RECURRENCEINFO"), r.Scrivi()}});
    evento(mario, QStringLiteral("Consegna"), t(6, 9), t(6, 10), {{QStringLiteral("DONE"), true}});
    evento(mario, QStringLiteral("Visita"), t(7, 9), t(7, 10), {{QStringLiteral("PRIVATE"), true}});
    // Luca's events share 3 March with Mario's but no hour: the day has 9-10, 11-12, 14-15 and
    // 16-17.
    privatoLuca = evento(luca, QStringLiteral("Privato di Luca"), t(3, 11), t(3, 12), {{QStringLiteral("PRIVATE"), true}});
    evento(luca, QStringLiteral("Pubblico di Luca"), t(3, 16), t(3, 17));
    dati().execute(QStringLiteral("INSERT INTO CATEGORIE (TIPO, DESCRIZIONE, COLORE) VALUES (11, 'CANTIERE', 255)"));
  }
  qint64 mario = 0, luca = 0, sopralluogo = 0, ferie = 0, riunione = 0, privatoLuca = 0;
};


}  // namespace prova
