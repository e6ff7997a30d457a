// The agenda page on both engines, over the factory tables: a fixture week of March
// 2025 (a recurring meeting, an all-day leave, a done delivery, a private visit, a
// colleague's private and public events), the drag of
// an event and of an occurrence in the day view, the colleague's private event kept
// closed, copy and paste, moving to a colleague,
// the time scale kept for the user, the change stamps, and the list's conditions,
// orders and completion checked on the rows it lists.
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
  // The list's rows in their order: the first line of the description.
  QStringList elenco() {
    QStringList righe;
    db::Table& r = main->TableSCHEDULERELENCO;
    if (!r.isActive()) return righe;
    for (r.first(); !r.eof(); r.next()) righe << r.value(QStringLiteral("MESSAGE")).toString().section(QStringLiteral("\r\n"), 0, 0);
    return righe;
  }
  std::unique_ptr<PaginaAgenda> pagina;
};

}  // namespace

TEST_P(Pagina, TrascinareEventoEOccorrenzaNellaGiornaliera) {
  VistaAgenda* v = pagina->Scheduler1;
  const QRect r = v->rettangoloEvento(mostrato(QStringLiteral("Sopralluogo")));
  ASSERT_FALSE(r.isEmpty());
  trascina(v, r.topLeft() + QPoint(10, 5), v->puntoDi(t(3, 11)) + QPoint(0, 5));
  EXPECT_EQ(valore(QStringLiteral("SELECT START FROM SCHEDULER WHERE ID = ?"), {sopralluogo}).toDateTime(), t(3, 11));
  EXPECT_EQ(valore(QStringLiteral("SELECT FINISH FROM SCHEDULER WHERE ID = ?"), {sopralluogo}).toDateTime(), t(3, 12));
  // The change stamps the event and the agenda user at the same moment.
  const QDateTime stampo = valore(QStringLiteral("SELECT LASTUPDATE FROM SCHEDULER WHERE ID = ?"), {sopralluogo}).toDateTime();
  EXPECT_EQ(stampo, QDateTime(QDate(2025, 3, 3), QTime(8, 30, 15)));
  EXPECT_EQ(valore(QStringLiteral("SELECT AGENDALASTUPDATE FROM SOGGETTI WHERE CODICE = ?"), {mario}).toDateTime(), stampo);

  // An occurrence of the meeting: a changed occurrence (TYPE 4) of the pattern.
  giorno(4);
  const QRect o = v->rettangoloEvento(mostrato(QStringLiteral("Riunione")));
  ASSERT_FALSE(o.isEmpty());
  trascina(v, o.topLeft() + QPoint(10, 5), v->puntoDi(t(4, 16)) + QPoint(0, 5));
  EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM SCHEDULER WHERE TYPE = 4 AND PARENTID = ? AND RECURRENCEINDEX = 1 AND "
                                  "START = ?"),
                   {riunione, t(4, 16)})
                .toInt(),
            1);
  EXPECT_EQ(valore(QStringLiteral("SELECT START FROM SCHEDULER WHERE ID = ?"), {riunione}).toDateTime(), t(3, 14));
}

TEST_P(Pagina, EventoPrivatoDelCollegaChiuso) {
  pagina->CambiaUtenteAgenda(luca);
  giorno(3);
  if (!pg()) schermata(pagina.get(), "agenda_collega");
  SchedulerControlEvent* p = mostrato(QStringLiteral("Privato di Luca"));
  ASSERT_NE(p, nullptr);
  EXPECT_TRUE(pagina->chiusoAlVisitatore(*p));
  EXPECT_EQ(pagina->Scheduler1->testoEvento(*p), QStringLiteral("Evento privato"));
  EXPECT_FALSE(pagina->chiusoAlVisitatore(*mostrato(QStringLiteral("Pubblico di Luca"))));
  pagina->Scheduler1->selezionaEvento(p);
  EXPECT_EQ(pagina->menuEvento(p), nullptr);
  const QRect r = pagina->Scheduler1->rettangoloEvento(p);
  trascina(pagina->Scheduler1, r.topLeft() + QPoint(10, 5), pagina->Scheduler1->puntoDi(t(3, 15)));
  // Nor can its lower edge be pulled.
  trascina(pagina->Scheduler1, QPoint(r.center().x(), r.bottom() - 1), pagina->Scheduler1->puntoDi(t(3, 15)));
  pagina->Scheduler1->selezionaEvento(mostrato(QStringLiteral("Privato di Luca")));
  pagina->eliminaEventoSelezionato();
  EXPECT_EQ(valore(QStringLiteral("SELECT START FROM SCHEDULER WHERE ID = ?"), {privatoLuca}).toDateTime(), t(3, 11));
  EXPECT_EQ(valore(QStringLiteral("SELECT FINISH FROM SCHEDULER WHERE ID = ?"), {privatoLuca}).toDateTime(), t(3, 12));
  EXPECT_TRUE(RisponditoreMessaggi::testi().isEmpty());
  // A new event in a colleague's agenda is never private, one's own follows AGENDAPRIVATE.
  dati().execute(QStringLiteral("UPDATE SOGGETTI SET AGENDAPRIVATE = ? WHERE CODICE = ?"), {true, mario});
  main->TableUTENTECORRENTE.refresh();
  SchedulerEvent* nuovo = pagina->nuovoEvento(false);
  EXPECT_FALSE(nuovo->CustomField(QStringLiteral("PRIVATE")).toBool());
  ServiziAgenda::Storage()->CancelEvent(*nuovo);
  pagina->CambiaUtenteAgenda(mario);
  nuovo = pagina->nuovoEvento(false);
  EXPECT_TRUE(nuovo->CustomField(QStringLiteral("PRIVATE")).toBool());
  ServiziAgenda::Storage()->CancelEvent(*nuovo);
}

TEST_P(Pagina, CopiaIncollaESpostaAlCollega) {
  pagina->Scheduler1->selezionaEvento(mostrato(QStringLiteral("Sopralluogo")));
  pagina->copiaEvento();
  pagina->Scheduler1->selezionaTempo(t(20, 15), t(20, 15, 30));
  pagina->incollaEvento();
  const qint64 incollato = valore(QStringLiteral("SELECT MAX(ID) FROM SCHEDULER")).toLongLong();
  EXPECT_EQ(valore(QStringLiteral("SELECT START FROM SCHEDULER WHERE ID = ?"), {incollato}).toDateTime(), t(20, 15));
  EXPECT_EQ(valore(QStringLiteral("SELECT FINISH FROM SCHEDULER WHERE ID = ?"), {incollato}).toDateTime(), t(20, 16));
  EXPECT_EQ(valore(QStringLiteral("SELECT REMINDERDATE FROM SCHEDULER WHERE ID = ?"), {incollato}).toDateTime(), t(20, 8, 45));
  EXPECT_EQ(valore(QStringLiteral("SELECT RESOURCEID FROM SCHEDULER WHERE ID = ?"), {incollato}).toLongLong(), mario);

  // Copy, then move, to the colleague: the cloud identities are cleared both ways.
  giorno(3);
  pagina->Scheduler1->selezionaEvento(mostrato(QStringLiteral("Sopralluogo")));
  RisponditoreMessaggi::accodaRisposta(Pulsante::Yes);
  pagina->copiaEventoA(luca, QStringLiteral("&LUCA"));
  EXPECT_EQ(RisponditoreMessaggi::testi().value(0), QStringLiteral("Copiare l'evento selezionato nell'agenda di LUCA?"));
  const qint64 copia = valore(QStringLiteral("SELECT MAX(ID) FROM SCHEDULER")).toLongLong();
  EXPECT_EQ(valore(QStringLiteral("SELECT RESOURCEID FROM SCHEDULER WHERE ID = ?"), {copia}).toLongLong(), luca);
  EXPECT_TRUE(valore(QStringLiteral("SELECT SYNC_ID_GOOGLE FROM SCHEDULER WHERE ID = ?"), {copia}).isNull());
  pagina->Scheduler1->selezionaEvento(mostrato(QStringLiteral("Sopralluogo")));
  RisponditoreMessaggi::accodaRisposta(Pulsante::No);
  pagina->spostaEventoA(luca, QStringLiteral("LUCA"));
  EXPECT_EQ(valore(QStringLiteral("SELECT RESOURCEID FROM SCHEDULER WHERE ID = ?"), {sopralluogo}).toLongLong(), mario);
  pagina->Scheduler1->selezionaEvento(mostrato(QStringLiteral("Sopralluogo")));
  RisponditoreMessaggi::accodaRisposta(Pulsante::Yes);
  pagina->spostaEventoA(luca, QStringLiteral("LUCA"));
  EXPECT_EQ(valore(QStringLiteral("SELECT RESOURCEID FROM SCHEDULER WHERE ID = ?"), {sopralluogo}).toLongLong(), luca);
  for (const char* campo : {"SYNC_ID_GOOGLE", "SYNC_ID_ICLOUD", "SYNC_ID_GOOGLE_STRING"})
    EXPECT_TRUE(valore(QStringLiteral("SELECT %1 FROM SCHEDULER WHERE ID = ?").arg(QLatin1String(campo)), {sopralluogo})
                    .toString()
                    .isEmpty())
        << campo;
  EXPECT_EQ(mostrato(QStringLiteral("Sopralluogo")), nullptr);  // gone from this agenda
}

TEST_P(Pagina, ScalaDelTempoEModificheDiAltri) {
  EXPECT_EQ(pagina->Scheduler1->scala(), 15);
  pagina->impostaScalaTempo(10);
  EXPECT_EQ(valore(QStringLiteral("SELECT AGENDATIMESCALE FROM SOGGETTI WHERE CODICE = ?"), {mario}).toInt(), 10);
  pagina->CambiaUtenteAgenda(luca);
  EXPECT_EQ(pagina->Scheduler1->scala(), 30);  // stored as 0
  pagina->CambiaUtenteAgenda(mario);
  EXPECT_EQ(pagina->Scheduler1->scala(), 10);

  dati().execute(QStringLiteral("UPDATE SOGGETTI SET AGENDALASTREFRESH = ? WHERE CODICE = ?"), {t(3, 8), mario});
  dati().execute(QStringLiteral("UPDATE SOGGETTI SET AGENDALASTUPDATE = ? WHERE CODICE = ?"), {t(2, 8), luca});
  main->TableUTENTECORRENTE.refresh();
  EXPECT_FALSE(PaginaAgenda::AgendaModificataDaAltri());
  dati().execute(QStringLiteral("UPDATE SOGGETTI SET AGENDALASTUPDATE = ? WHERE CODICE = ?"), {t(3, 9), luca});
  EXPECT_TRUE(PaginaAgenda::AgendaModificataDaAltri());
  EXPECT_GT(valore(QStringLiteral("SELECT AGENDALASTREFRESH FROM SOGGETTI WHERE CODICE = ?"), {mario}).toDateTime(), t(3, 9));
  EXPECT_FALSE(PaginaAgenda::AgendaModificataDaAltri());
}

TEST_P(Pagina, ElencoCondizioniOrdiniECompletamento) {
  dati().execute(QStringLiteral("INSERT INTO TODOLIST (IDUTENTE, DESCRIZIONE, DONE, DATASCADENZA) VALUES (?, ?, ?, ?)"),
                 {mario, QStringLiteral("Chiamare il geometra"), false, QDate(2025, 3, 10)});
  pagina->TabControlAGENDAVIEW->setCurrentIndex(5);
  EXPECT_EQ(pagina->ComboBoxUTENTE->currentText(), QStringLiteral("MARIO"));
  const auto utente = [&](const char* login) {
    pagina->ComboBoxUTENTE->setCurrentIndex(pagina->ComboBoxUTENTE->findText(QLatin1String(login)));
  };
  struct Caso {
    std::function<void()> filtro;
    QStringList righe;
  };
  const QStringList mie{"Visita", "Ferie", "Riunione", "Sopralluogo"};
  const Caso casi[] = {
      {[] {}, mie},
      {[&] { utente("TUTTI"); }, {"Visita", "Ferie", "Pubblico di Luca", "Riunione", "Sopralluogo"}},
      {[&] { utente("LUCA"); }, {"Pubblico di Luca"}},
      {[&] { utente("MARIO"); pagina->CheckBoxDONE->setChecked(true); }, {"Visita", "Consegna", "Ferie", "Riunione", "Sopralluogo"}},
      {[&] { pagina->CheckBoxDONE->setChecked(false); pagina->LookupComboBoxLUOGO->setCurrentText(QStringLiteral("lodi")); },
       {"Sopralluogo"}},
      {[&] {
         pagina->LookupComboBoxLUOGO->setCurrentText(QString());
         pagina->ComboBoxCATEGORIA->setCurrentIndex(pagina->ComboBoxCATEGORIA->findText(QStringLiteral("CANTIERE")));
       },
       {"Sopralluogo"}},
      {[&] {
         pagina->ComboBoxCATEGORIA->setCurrentIndex(0);
         pagina->DateEditDALLADATA->setText(QStringLiteral("04/03/2025"));
         Q_EMIT pagina->DateEditDALLADATA->editingFinished();
       },
       {"Visita", "Ferie"}},
      {[&] {
         pagina->DateEditDALLADATA->setText(QStringLiteral("non è una data"));
         pagina->DateEditALLADATA->setText(QStringLiteral("6/3/2025"));
         Q_EMIT pagina->DateEditALLADATA->editingFinished();
       },
       {"Ferie", "Riunione", "Sopralluogo"}},
      {[&] {
         pagina->DateEditALLADATA->clear();
         Q_EMIT pagina->DateEditALLADATA->editingFinished();
         pagina->CheckBoxTDL->setChecked(true);
       },
       {"Visita", "Ferie", "Riunione", "Sopralluogo", "Chiamare il geometra"}},
  };
  int n = 0;
  for (const Caso& c : casi) {
    c.filtro();
    QStringList righe = elenco();
    // A to-do item has no start: the engines put an empty key at different ends.
    if (righe.removeAll(QStringLiteral("Chiamare il geometra"))) righe.append(QStringLiteral("Chiamare il geometra"));
    EXPECT_EQ(righe, c.righe) << "caso " << n++;
  }
  if (!pg()) schermata(pagina.get(), "agenda_elenco_filtrato");
  // The to-do row and the completion pass.
  db::Table& r = main->TableSCHEDULERELENCO;
  ASSERT_TRUE(r.locate(QStringLiteral("MESSAGE"), {QStringLiteral("Chiamare il geometra")}));
  EXPECT_LT(r.value(QStringLiteral("TRUEID")).toLongLong(), 0);
  EXPECT_FALSE(r.value(QStringLiteral("ISSCHEDULERFIELD")).toBool());
  EXPECT_EQ(r.value(QStringLiteral("DATASCADENZA")).toDate(), QDate(2025, 3, 10));
  ASSERT_TRUE(r.locate(QStringLiteral("ID"), {sopralluogo}));
  EXPECT_EQ(r.value(QStringLiteral("MESSAGE")).toString(), QStringLiteral("Sopralluogo\r\nPortare il metro"));
  EXPECT_EQ(r.value(QStringLiteral("UTENTE")).toString(), QStringLiteral("MARIO"));
  ASSERT_TRUE(r.locate(QStringLiteral("ID"), {ferie}));
  EXPECT_EQ(r.value(QStringLiteral("FINISH")).toDateTime(), t(4));
  // Header clicks: INIZIO ascending; then LUOGO descending, kept by a later filter change.
  pagina->CheckBoxTDL->setChecked(false);
  QHeaderView* h = pagina->GridAGENDAELENCO->horizontalHeader();
  Q_EMIT h->sectionClicked(2);
  EXPECT_EQ(elenco(), (QStringList{"Sopralluogo", "Riunione", "Ferie", "Visita"}));
  Q_EMIT h->sectionClicked(4);
  utente("TUTTI");
  EXPECT_EQ(pagina->ordineElenco().campo, QStringLiteral("LOCATION"));
  EXPECT_TRUE(pagina->ordineElenco().discendente);
  EXPECT_EQ(elenco().value(0), QStringLiteral("Sopralluogo"));  // the only event with a place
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
