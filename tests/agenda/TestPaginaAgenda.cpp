// The agenda page on both engines, over the factory tables, for what only another
// workstation or another area's caller does: a fixture week of March 2025 (a
// recurring meeting, an all-day leave, a done delivery, a private visit, a colleague's
// private and public events), the change stamps of other workstations, two
// workstations on one agenda, the entries linked to a practice's step.
#include "AmbienteAgenda.h"
#include "support/Attesa.h"
#include "support/Utente.h"
#include "agenda/pagina/NavigatoreDate.h"
#include "agenda/pagina/PaginaAgenda.h"
#include "agenda/pagina/VistaAgenda.h"
#include "agenda/storage/RecurrenceInfo.h"
#include "agenda/storage/SchedulerDBStorage.h"
#include "agenda/storage/SchedulerEvent.h"
#include "archive/CreaArchivio.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"
#include "shared/moduli/EditorData.h"
#include "shared/dati/AccessoDati.h"
#include "shared/dati/Globali.h"
#include "shared/dati/Messaggi.h"
#include "shared/servizi/ServiziAree.h"
#include "shared/servizi/ServiziPratiche.h"
#include "shared/griglie/VistaGriglia.h"
#include "support/Archivi.h"
#include "support/DialogoModale.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <iostream>

#ifndef QUORLEN_SISTEMA_DB
#define QUORLEN_SISTEMA_DB ""
#endif

using namespace agenda;
using shared::Pulsante;
using shared::RisponditoreMessaggi;

namespace {

using namespace prova;

class Pagina : public AmbienteAgenda {
 protected:
  void SetUp() override {
    AmbienteAgenda::SetUp();
    if (HasFatalFailure()) return;
    pagina = std::make_unique<PaginaAgenda>();
    pagina->resize(1200, 800);
    pagina->show();
    pagina->dopoAccesso();
    giorno(3);
    RisponditoreMessaggi::azzera();
  }
  void TearDown() override {
    pagina.reset();
    AmbienteAgenda::TearDown();
  }
  void giorno(int g) {
    pagina->DateNavigator->seleziona(QDate(2025, 3, g), QDate(2025, 3, g));
    QApplication::processEvents();
  }
  SchedulerControlEvent* mostrato(const QString& titolo, DataOra inizio = -1) {
    for (SchedulerControlEvent* e : pagina->Scheduler1->eventiMostrati())
      if (e->Caption() == titolo && (inizio < 0 || e->Start() == inizio)) return e;
    return nullptr;
  }
  std::unique_ptr<PaginaAgenda> pagina;
};

}  // namespace

// The stamps another workstation leaves on a colleague's agenda, newer than this
// user's last refresh: seen once, then the refresh is stamped.
TEST_P(Pagina, ModificheDiAltrePostazioni) {
  dati().execute(QStringLiteral("UPDATE SOGGETTI SET AGENDALASTREFRESH = ? WHERE CODICE = ?"), {t(3, 8), mario});
  dati().execute(QStringLiteral("UPDATE SOGGETTI SET AGENDALASTUPDATE = ? WHERE CODICE = ?"), {t(2, 8), luca});
  main->TableUTENTECORRENTE.refresh();
  EXPECT_FALSE(PaginaAgenda::AgendaModificataDaAltri());
  dati().execute(QStringLiteral("UPDATE SOGGETTI SET AGENDALASTUPDATE = ? WHERE CODICE = ?"), {t(3, 9), luca});
  EXPECT_TRUE(PaginaAgenda::AgendaModificataDaAltri());
  EXPECT_GT(valore(QStringLiteral("SELECT AGENDALASTREFRESH FROM SOGGETTI WHERE CODICE = ?"), {mario}).toDateTime(), t(3, 9));
  EXPECT_FALSE(PaginaAgenda::AgendaModificataDaAltri());
}

QUORLEN_SU_OGNI_MOTORE(Pagina);

// The page's own session is one workstation; the fixture's session is another one on
// the same archive. What the other writes shows after "Aggiorna" (F5); a change made
// on a copy older than the other's asks before it overwrites; a new event is stamped.
TEST_P(Pagina, DuePostazioniSullaStessaAgenda) {
  const auto caption = [&](qint64 id) { return valore(QStringLiteral("SELECT CAPTION FROM SCHEDULER WHERE ID = ?"), {id}).toString(); };
  // A new event of the other workstation appears after "Aggiorna".
  evento(mario, QStringLiteral("Dall'altra postazione"), t(3, 16), t(3, 17), {{QStringLiteral("LASTUPDATE"), t(3, 8, 20)}});
  EXPECT_EQ(mostrato(QStringLiteral("Dall'altra postazione")), nullptr);
  auto* aggiorna = pagina->findChild<QAction*>(QStringLiteral("MenuItemAGGIORNA"));
  ASSERT_NE(aggiorna, nullptr);
  EXPECT_EQ(aggiorna->shortcut(), QKeySequence(Qt::Key_F5));
  // The agenda button's menu, "Aggiorna".
  pagina->activateWindow();
  ASSERT_TRUE(testsupport::attendiFinche([&] { return pagina->isActiveWindow(); }));
  testsupport::Utente u;
  ASSERT_TRUE(u.menuPulsante(QStringLiteral("Agenda"), {QStringLiteral("Aggiorna")}));
  QApplication::processEvents();
  EXPECT_NE(mostrato(QStringLiteral("Dall'altra postazione")), nullptr);

  // The other workstation changes the visit after this one read it.
  ASSERT_TRUE(dati().execute(QStringLiteral("UPDATE SCHEDULER SET CAPTION = ?, LASTUPDATE = ? WHERE ID = ?"),
                             {QStringLiteral("Sopralluogo alle 11"), t(3, 8, 25), sopralluogo}));
  SchedulerEvent* e = ServiziAgenda::EventoPerID(sopralluogo);
  ASSERT_NE(e, nullptr);
  RisponditoreMessaggi::azzera();
  RisponditoreMessaggi::accodaRisposta(Pulsante::No);  // reload
  e->BeginEditing();
  e->SetCaption(QStringLiteral("Sopralluogo rinviato"));
  e->EndEditing();
  ASSERT_EQ(RisponditoreMessaggi::testi().size(), 1);
  EXPECT_TRUE(RisponditoreMessaggi::testi().first().startsWith(QStringLiteral("L'evento è stato modificato da un'altra postazione")));
  EXPECT_EQ(caption(sopralluogo), QStringLiteral("Sopralluogo alle 11"));
  QApplication::processEvents();
  EXPECT_NE(mostrato(QStringLiteral("Sopralluogo alle 11")), nullptr);

  // Read again, it is saved without a question; a stale copy overwritten on request.
  e = ServiziAgenda::EventoPerID(sopralluogo);
  ASSERT_NE(e, nullptr);
  RisponditoreMessaggi::azzera();
  e->BeginEditing();
  e->SetCaption(QStringLiteral("Sopralluogo alle 12"));
  e->EndEditing();
  EXPECT_TRUE(RisponditoreMessaggi::testi().isEmpty()) << RisponditoreMessaggi::testi().join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(caption(sopralluogo), QStringLiteral("Sopralluogo alle 12"));
  ASSERT_TRUE(dati().execute(QStringLiteral("UPDATE SCHEDULER SET LASTUPDATE = ? WHERE ID = ?"), {t(3, 8, 40), sopralluogo}));
  RisponditoreMessaggi::accodaRisposta(Pulsante::Yes);  // overwrite
  e->BeginEditing();
  e->SetCaption(QStringLiteral("Sopralluogo alle 13"));
  e->EndEditing();
  EXPECT_EQ(RisponditoreMessaggi::testi().size(), 1);
  EXPECT_EQ(caption(sopralluogo), QStringLiteral("Sopralluogo alle 13"));

  // A new event of this workstation carries the stamps the others look for.
  ASSERT_TRUE(dati().execute(QStringLiteral("UPDATE SOGGETTI SET AGENDALASTUPDATE = NULL WHERE CODICE = ?"), {mario}));
  SchedulerEvent* n = pagina->nuovoEvento(false);
  ASSERT_NE(n, nullptr);
  n->SetCaption(QStringLiteral("Nuovo da qui"));
  n->Post();
  const QDateTime adesso(QDate(2025, 3, 3), QTime(8, 30, 15));
  EXPECT_EQ(valore(QStringLiteral("SELECT LASTUPDATE FROM SCHEDULER WHERE CAPTION = ?"), {QStringLiteral("Nuovo da qui")}).toDateTime(),
            adesso);
  EXPECT_EQ(valore(QStringLiteral("SELECT AGENDALASTUPDATE FROM SOGGETTI WHERE CODICE = ?"), {mario}).toDateTime(), adesso);
}

// What the practice form asks of the agenda for a step's deadline: the linked entry
// with its holder and day, its editor, its done mark and its removal.
TEST_P(Pagina, VociCollegateAUnaIncombenza) {
  registraPaginaAgenda();
  const shared::ServiziPratiche& s = shared::ServiziAree::pratiche();
  ASSERT_TRUE(s.voceCollegata && s.modificaVoce && s.eliminaVoce && s.segnaVoceFatta && s.filtraToDoListUtente);
  const qint64 incombenza = 77;
  EXPECT_FALSE(s.voceCollegata(shared::LinkIter, incombenza).trovata);
  const qint64 id = evento(luca, QStringLiteral("Deposito SCIA"), t(5, 9), t(5, 10),
                           {{QStringLiteral("TIPOLINK"), shared::LinkIter}, {QStringLiteral("IDLINK"), incombenza}});
  shared::VoceAgendaCollegata v = s.voceCollegata(shared::LinkIter, incombenza);
  ASSERT_TRUE(v.trovata);
  EXPECT_FALSE(v.todo);
  EXPECT_EQ(v.id, id);
  EXPECT_EQ(v.assegnatario, luca);
  EXPECT_EQ(v.scadenza, QDate(2025, 3, 5));

  // "Modifica" opens the event in its editor, on LUCA's agenda shown.
  pagina->CambiaUtenteAgenda(luca);
  QString titolo;
  testsupport::quandoAperto([&](QDialog* d) {
    if (auto* soggetto = d->findChild<QLineEdit*>(QStringLiteral("teSubject"))) titolo = soggetto->text();
    d->reject();
  });
  s.modificaVoce(v);
  EXPECT_EQ(titolo, QStringLiteral("Deposito SCIA"));

  EXPECT_TRUE(s.segnaVoceFatta(v, true));
  EXPECT_TRUE(shared::VariantInBooleano(valore(QStringLiteral("SELECT DONE FROM SCHEDULER WHERE ID = ?"), {id})));
  EXPECT_TRUE(s.eliminaVoce(v));
  EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM SCHEDULER WHERE ID = ?"), {id}).toInt(), 0);
  EXPECT_EQ(ServiziAgenda::EventoPerID(id), nullptr);

  // Without an event, the to-do item of the step.
  ASSERT_TRUE(dati().execute(QStringLiteral("INSERT INTO TODOLIST (IDUTENTE, DESCRIZIONE, DATASCADENZA, DONE, TIPOLINK, IDLINK) "
                                            "VALUES (?, ?, ?, ?, ?, ?)"),
                             {mario, QStringLiteral("Deposito SCIA"), QDate(2025, 3, 6), false, shared::LinkIter, incombenza}));
  v = s.voceCollegata(shared::LinkIter, incombenza);
  EXPECT_TRUE(v.trovata && v.todo);
  EXPECT_EQ(v.assegnatario, mario);
  EXPECT_EQ(v.scadenza, QDate(2025, 3, 6));
}
