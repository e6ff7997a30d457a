// What a studio types is kept, through a person's hands on the demonstration archive
// and on both engines: a field left with Tab is in the archive at once (read through a
// second connection), a text past its field's width is cut with the message, a letter
// typed on a picker field opens the picker with it, a date typed without its year is
// of this year, the agenda's "Appendi" and Esc leave nothing, a changed editor asks
// before it drops what was typed, and the wheel over a list scrolls the window.
#include "Programma.h"

#include "accounting/pagine/ContabilitaOrdinariaForm.h"
#include "agenda/pagina/PaginaAgenda.h"
#include "agenda/pagina/VistaAgenda.h"
#include "agenda/storage/ControlEvent.h"
#include "agenda/storage/DataOra.h"
#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "shared/dati/Date.h"
#include "shared/dati/Globali.h"
#include "shared/dati/Messaggi.h"
#include "shared/griglie/Griglie.h"
#include "shared/griglie/VistaGriglia.h"
#include "shell/MainForm.h"
#include "support/Archivi.h"
#include "support/Attesa.h"
#include "support/Utente.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTreeView>
#include <QTreeWidget>
#include <QTableView>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

using namespace primogiorno;
using testsupport::Utente;

namespace {

class Tenuta : public ::testing::TestWithParam<db::Engine> {
 protected:
  void SetUp() override {
    QUORLEN_RICHIEDI_MOTORE(GetParam());
    ASSERT_TRUE(inst.ok()) << inst.errore().toStdString();
    shared::ImpostaOggi(QDate(2018, 11, 30));
    QString e;
    ASSERT_TRUE(CreaArchivioDimostrativo(GetParam(), inst, &archivio, &e)) << e.toStdString();
    programma = Avvia();
    ASSERT_TRUE(Accedi(programma->main(), QStringLiteral("DEMO")));
    // From here the message boxes are real, answered by the person's hand.
    shared::RisponditoreMessaggi::disattiva();
  }
  void TearDown() override {
    programma.reset();
    shared::RisponditoreMessaggi::attiva();
    if (GetParam() == db::Engine::PostgreSQL && !archivio.isEmpty()) EliminaArchivioServer(archivio);
  }
  shell::MainForm& f() { return programma->main(); }
  // What another workstation reads: a connection of its own to the archive.
  QVariant altrove(const QString& sql, const QVariantList& valori = {}) {
    if (!seconda_) {
      db::Session& s = shared::MainForm()->SessionDATA;
      seconda_ = std::make_unique<db::Session>(QStringLiteral("SecondaPostazione"));
      const db::OpenResult r =
          s.engine() == db::Engine::SQLite ? seconda_->openLocal(s.database()) : seconda_->openServer(s.serverParams());
      if (!r) return QStringLiteral("(archivio non aperto: %1)").arg(r.text);
    }
    return db::scalar(*seconda_, sql, valori);
  }
  // What another workstation writes, through its own connection.
  bool altroveScrive(const QString& sql, const QVariantList& valori) {
    altrove(QStringLiteral("SELECT 1"));
    return seconda_ && seconda_->execute(sql, valori);
  }

  Installazione inst;
  QString archivio;
  std::unique_ptr<shell::Programma> programma;
  std::unique_ptr<db::Session> seconda_;
};

// The subject card: "Residenza" is in the archive after Tab; "C.A.P." and "Num. civico"
// typed past their widths keep 5 and 10 characters, each with the message.
TEST_P(Tenuta, SchedaDelSoggettoNellArchivioAlTab) {
  Utente u;
  QAbstractItemView* elenco = u.griglia(QStringLiteral("Cognome (o ragione sociale)"));
  ASSERT_NE(elenco, nullptr);
  const QModelIndex tedesco = u.cella(elenco, QStringLiteral("Cognome (o ragione sociale)"), QStringLiteral("Tedesco"));
  ASSERT_TRUE(tedesco.isValid());
  ASSERT_TRUE(u.cliccaCella(elenco, tedesco));
  const qint64 codice = shared::MainForm()->TableSOGGETTI.value(QStringLiteral("CODICE")).toLongLong();
  const QString campo = QStringLiteral("SELECT %1 FROM SOGGETTI WHERE CODICE = ?");

  ASSERT_TRUE(u.compila(QStringLiteral("Residenza:"), QStringLiteral("Bergamo")));
  EXPECT_EQ(altrove(campo.arg(QStringLiteral("LDIRES")), {codice}).toString(), QStringLiteral("Bergamo"));
  u.rispondi(QStringLiteral("OK"), QStringLiteral("Il testo supera la lunghezza del campo ed è stato troncato a 5 caratteri."));
  ASSERT_TRUE(u.compila(QStringLiteral("C.A.P.:"), QStringLiteral("2412345")));
  ASSERT_TRUE(u.attendiRisposte());
  EXPECT_EQ(altrove(campo.arg(QStringLiteral("CAPDIRES")), {codice}).toString(), QStringLiteral("24123"));
  u.rispondi(QStringLiteral("OK"), QStringLiteral("Il testo supera la lunghezza del campo ed è stato troncato a 10 caratteri."));
  ASSERT_TRUE(u.compila(QStringLiteral("Num. civico:"), QStringLiteral("123456789012345")));
  ASSERT_TRUE(u.attendiRisposte());
  EXPECT_EQ(altrove(campo.arg(QStringLiteral("NCIVICODIRES")), {codice}).toString(), QStringLiteral("1234567890"));
  u.fotografa(QStringLiteral("scheda-al-tab"));
}

// The wheel over the card's lists (without the focus) changes no value.
TEST_P(Tenuta, RotellaSuUnaListaNonSceglie) {
  Utente u;
  QAbstractItemView* elenco = u.griglia(QStringLiteral("Cognome (o ragione sociale)"));
  ASSERT_NE(elenco, nullptr);
  ASSERT_TRUE(u.cliccaCella(elenco, u.cella(elenco, QStringLiteral("Cognome (o ragione sociale)"), QStringLiteral("Tedesco"))));
  auto* sesso = qobject_cast<QComboBox*>(u.campo(QStringLiteral("Sesso:")));
  ASSERT_NE(sesso, nullptr);
  ASSERT_FALSE(sesso->hasFocus());
  const QString prima = sesso->currentText();
  const QPoint centro = sesso->rect().center();
  for (int i = 0; i < 3; ++i) {
    QWheelEvent rotella(QPointF(centro), QPointF(sesso->mapToGlobal(centro)), {}, QPoint(0, -120), Qt::NoButton,
                        Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(sesso, &rotella);
  }
  EXPECT_EQ(sesso->currentText(), prima);
}

// "N. archivio disegni" of practice 0001/2018: in the archive after Tab, before the
// practice is left.
TEST_P(Tenuta, PraticaNellArchivioAlTab) {
  Utente u;
  ASSERT_TRUE(u.clicca(QStringLiteral("Registro pratiche")));
  QAbstractItemView* pratiche = nullptr;
  ASSERT_TRUE(testsupport::attendiFinche([&] {
    u.falliscoSuRifiuto(false);
    pratiche = u.griglia(QStringLiteral("Codice archivio"));
    u.falliscoSuRifiuto(true);
    return pratiche && pratiche->model()->rowCount() > 0;
  }));
  const QModelIndex prima = u.cella(pratiche, QStringLiteral("Codice archivio"), QStringLiteral("Accatastamento fabbricato rurale"));
  ASSERT_TRUE(prima.isValid());
  const qint64 id = db::scalar(shared::MainForm()->SessionDATA,
                               QStringLiteral("SELECT IDUNICO FROM PRATICHE WHERE ARCHIVIOPRATICA = '0001/2018'"))
                        .toLongLong();
  ASSERT_TRUE(u.cliccaCella(pratiche, prima));
  ASSERT_TRUE(u.doppioClicCella(pratiche, prima));
  ASSERT_TRUE(testsupport::attendiFinche([&] {
    u.falliscoSuRifiuto(false);
    QWidget* c = u.campo(QStringLiteral("N. archivio disegni"));
    u.falliscoSuRifiuto(true);
    return c != nullptr;
  }));
  ASSERT_TRUE(u.compila(QStringLiteral("N. archivio disegni"), QStringLiteral("DIS-7")));
  EXPECT_EQ(altrove(QStringLiteral("SELECT ARCHIVIODISEGNI FROM PRATICHE WHERE IDUNICO = ?"), {id}).toString(),
            QStringLiteral("DIS-7"));
  u.fotografa(QStringLiteral("pratica-al-tab"));
}

// The purchase editor from the purchase VAT register's "Appendi": a "T" typed on the
// read-only "Fornitore" field opens the picker of the suppliers with "T" as its quick
// search; "ELEF" typed on the list finds TELEFONIA ALPINA S.R.L., which OK makes the
// purchase's supplier. The picker lists no client.
TEST_P(Tenuta, FornitoreScrivendoUnaLettera) {
  Utente u;
  ASSERT_TRUE(u.clicca(QStringLiteral("Contabilità ordinaria")));
  ASSERT_TRUE(testsupport::attendiFinche([&] {
    return f().foglioOspitato() && f().foglioOspitato()->windowTitle() == QStringLiteral("Contabilità ordinaria");
  }));
  ASSERT_TRUE(u.clicca(QStringLiteral("Registro I.V.A. acquisti")));
  QString ricerca, trovato, fornitore, elencoClienti;
  u.quandoAppare([&] {
    // Empty and read-only, the field is found by its name (the driver's fields take typing).
    QWidget* campo = u.senzaTesto(QStringLiteral("ButtonEditINTESTAZIONE"));
    if (!campo || !u.clicca(campo)) return;
    u.quandoAppare([&] {
      if (auto* r = u.finestra()->findChild<QLineEdit*>(QStringLiteral("TextEditRICERCASOGGETTI"))) ricerca = r->text();
      u.scrivi(QStringLiteral("ELEF"));
      QAbstractItemView* g = u.griglia(QStringLiteral("Cognome (o ragione sociale)"));
      if (g) trovato = g->currentIndex().siblingAtColumn(1).data().toString();
      u.falliscoSuRifiuto(false);
      if (g && u.cella(g, QStringLiteral("Cognome (o ragione sociale)"), QStringLiteral("Tedesco")).isValid())
        elencoClienti = QStringLiteral("Tedesco");
      u.falliscoSuRifiuto(true);
      u.fotografa(QStringLiteral("fornitore-dalla-lettera"));
      u.clicca(QStringLiteral("OK"));
    }, QStringLiteral("Selezione soggett"));
    u.scrivi(QStringLiteral("T"));
    u.attendiRisposte();
    auto* e = qobject_cast<QLineEdit*>(campo);
    testsupport::attendiFinche([e] { return !e->text().trimmed().isEmpty(); }, 3000);
    fornitore = e->text();
    u.clicca(QStringLiteral("Annulla"));
  }, QStringLiteral("Dettaglio"));
  ASSERT_TRUE(u.clicca(QStringLiteral("Appendi")));
  ASSERT_TRUE(u.attendiRisposte());
  EXPECT_EQ(ricerca, QStringLiteral("T"));
  EXPECT_EQ(trovato, QStringLiteral("TELEFONIA ALPINA S.R.L."));
  EXPECT_TRUE(elencoClienti.isEmpty()) << "a client in the suppliers' list";
  EXPECT_EQ(fornitore.trimmed(), QStringLiteral("TELEFONIA ALPINA S.R.L."));
}

// The fee-note wizard takes its client the same way: "T" on "Cliente:", then "EDE".
TEST_P(Tenuta, ClienteDellaParcellaScrivendoUnaLettera) {
  Utente u;
  QTreeWidget* documenti = f().TreeListPARCELLAZIONE;
  ASSERT_TRUE(u.clicca(documenti->viewport(), documenti->visualItemRect(documenti->topLevelItem(0)).center()));
  ASSERT_TRUE(testsupport::attendiFinche(
      [&] { return f().foglioOspitato() && f().foglioOspitato()->windowTitle() == QStringLiteral("Registro fatture"); }));
  QString cliente, ricerca;
  u.quandoAppare([&] {
    QWidget* campo = u.senzaTesto(QStringLiteral("ButtonEditCLIENTE"));
    if (!campo || !u.clicca(campo)) return;
    u.quandoAppare([&] {
      if (auto* r = u.finestra()->findChild<QLineEdit*>(QStringLiteral("TextEditRICERCASOGGETTI"))) ricerca = r->text();
      u.scrivi(QStringLiteral("EDE"));
      u.clicca(QStringLiteral("OK"));
    }, QStringLiteral("Selezione soggett"));
    u.scrivi(QStringLiteral("T"));
    u.attendiRisposte();
    auto* e = qobject_cast<QLineEdit*>(campo);
    testsupport::attendiFinche([e] { return !e->text().trimmed().isEmpty(); }, 3000);
    cliente = e->text();
    u.fotografa(QStringLiteral("cliente-della-parcella"));
    u.clicca(QStringLiteral("Annulla"));
  }, QStringLiteral("Creazione guidata"));
  ASSERT_TRUE(u.clicca(QStringLiteral("Appendi")));
  ASSERT_TRUE(u.attendiRisposte());
  EXPECT_EQ(ricerca, QStringLiteral("T"));
  EXPECT_EQ(cliente.trimmed(), QStringLiteral("TEDESCO STEFANO"));
}

// The agenda's toolbar "Appendi" opens the event editor; Esc on it, untouched, closes
// it and nothing is written.
TEST_P(Tenuta, AppendiDellAgendaPoiEsc) {
  Utente u;
  ASSERT_TRUE(u.clicca(QStringLiteral("Agenda")));
  const qint64 prima = altrove(QStringLiteral("SELECT COUNT(*) FROM SCHEDULER")).toLongLong();
  bool aperto = false;
  u.quandoAppare([&] {
    aperto = true;
    u.premi(Qt::Key_Escape);
  }, QStringLiteral("Evento"));
  ASSERT_TRUE(u.clicca(QStringLiteral("Appendi")));
  ASSERT_TRUE(u.attendiRisposte());
  EXPECT_TRUE(aperto);
  EXPECT_EQ(altrove(QStringLiteral("SELECT COUNT(*) FROM SCHEDULER")).toLongLong(), prima);
}

// Esc after typing in the event editor asks; "Annulla" keeps every value typed, "No"
// stores nothing.
TEST_P(Tenuta, EscSuUnEventoScrittoChiede) {
  Utente u;
  ASSERT_TRUE(u.clicca(QStringLiteral("Agenda")));
  const qint64 prima = altrove(QStringLiteral("SELECT COUNT(*) FROM SCHEDULER")).toLongLong();
  QString dopoAnnulla;
  u.quandoAppare([&] {
    u.compila(QStringLiteral("Oggetto:"), QStringLiteral("Sopralluogo da non perdere"));
    u.rispondi(QStringLiteral("Annulla"), QStringLiteral("Salvare le modifiche apportate?"));
    u.premi(Qt::Key_Escape);
    u.attendiRisposte();
    if (auto* e = qobject_cast<QLineEdit*>(u.campo(QStringLiteral("Oggetto:")))) dopoAnnulla = e->text();
    u.rispondi(QStringLiteral("No"), QStringLiteral("Salvare le modifiche apportate?"));
    u.premi(Qt::Key_Escape);
  }, QStringLiteral("Evento"));
  ASSERT_TRUE(u.clicca(QStringLiteral("Appendi")));
  ASSERT_TRUE(u.attendiRisposte());
  EXPECT_EQ(dopoAnnulla, QStringLiteral("Sopralluogo da non perdere"));
  EXPECT_EQ(altrove(QStringLiteral("SELECT COUNT(*) FROM SCHEDULER")).toLongLong(), prima);
}

// Esc after typing in the journal entry editor asks the same; "No" stores nothing.
TEST_P(Tenuta, EscSuUnMovimentoScrittoChiede) {
  Utente u;
  ASSERT_TRUE(u.clicca(QStringLiteral("Contabilità ordinaria")));
  ASSERT_TRUE(testsupport::attendiFinche([&] {
    return f().foglioOspitato() && f().foglioOspitato()->windowTitle() == QStringLiteral("Contabilità ordinaria");
  }));
  ASSERT_TRUE(u.clicca(QStringLiteral("Registro movimenti cronologico")));
  const qint64 prima = altrove(QStringLiteral("SELECT COUNT(*) FROM MOVIMENTI")).toLongLong();
  QString dopoAnnulla;
  u.quandoAppare([&] {
    u.compila(QStringLiteral("Descrizione del movimento:"), QStringLiteral("Giroconto da non perdere"));
    u.rispondi(QStringLiteral("Annulla"), QStringLiteral("Salvare le modifiche apportate?"));
    u.premi(Qt::Key_Escape);
    u.attendiRisposte();
    if (auto* e = qobject_cast<QLineEdit*>(u.campo(QStringLiteral("Descrizione del movimento:")))) dopoAnnulla = e->text();
    u.rispondi(QStringLiteral("No"), QStringLiteral("Salvare le modifiche apportate?"));
    u.premi(Qt::Key_Escape);
  }, QStringLiteral("Dettaglio movimento contabile"));
  ASSERT_TRUE(u.clicca(QStringLiteral("Appendi")));
  ASSERT_TRUE(u.attendiRisposte());
  EXPECT_EQ(dopoAnnulla, QStringLiteral("Giroconto da non perdere"));
  EXPECT_EQ(altrove(QStringLiteral("SELECT COUNT(*) FROM MOVIMENTI")).toLongLong(), prima);
}

// A step's deadline typed "28/12" on 27/12/2026 is 28/12/2026 in the archive, at Tab.
TEST_P(Tenuta, ScadenzaDiUnPassoSenzaAnno) {
  shared::ImpostaOggi(QDate(2026, 12, 27));
  Utente u;
  ASSERT_TRUE(u.clicca(QStringLiteral("Registro pratiche")));
  QAbstractItemView* pratiche = nullptr;
  ASSERT_TRUE(testsupport::attendiFinche([&] {
    u.falliscoSuRifiuto(false);
    pratiche = u.griglia(QStringLiteral("Codice archivio"));
    u.falliscoSuRifiuto(true);
    return pratiche && pratiche->model()->rowCount() > 0;
  }));
  const QModelIndex prima = u.cella(pratiche, QStringLiteral("Codice archivio"), QStringLiteral("Accatastamento fabbricato rurale"));
  ASSERT_TRUE(u.cliccaCella(pratiche, prima));
  ASSERT_TRUE(u.doppioClicCella(pratiche, prima));
  ASSERT_TRUE(testsupport::attendiFinche([&] {
    u.falliscoSuRifiuto(false);
    const bool c = u.campo(QStringLiteral("N. archivio disegni")) != nullptr;
    u.falliscoSuRifiuto(true);
    return c;
  }));
  ASSERT_TRUE(u.clicca(QStringLiteral("Iter della pratica")));
  auto* iter = qobject_cast<QAbstractItemView*>(u.senzaTesto(QStringLiteral("TreeListITER")));
  ASSERT_NE(iter, nullptr);
  // The first step's first task (the deadline is a task's).
  const QModelIndex passo = iter->model()->index(0, 0);
  ASSERT_TRUE(passo.isValid());
  qobject_cast<QTreeView*>(iter)->expand(passo);
  const QModelIndex compito = iter->model()->index(0, 0, passo);
  ASSERT_TRUE(compito.isValid());
  ASSERT_TRUE(u.cliccaCella(iter, compito));
  const qint64 id = compito.data(shared::RuoloChiave).toLongLong();
  // The deadline's caption names a row of editor and buttons: its empty editor, by name.
  ASSERT_TRUE(u.compila(u.senzaTesto(QStringLiteral("EditDATASCADENZA")), QStringLiteral("28/12")));
  EXPECT_EQ(altrove(QStringLiteral("SELECT DATASCADENZA FROM ITER WHERE IDUNICO = ?"), {id}).toDate(), QDate(2026, 12, 28));
  u.fotografa(QStringLiteral("scadenza-senza-anno"));
}

// A weekly event on Monday 28/12/2026, 10:30-11:15, ending after 3 times: its start
// typed as 11:00 moves the end to 11:45 and the recurrence text with it; stored, the
// series starts at 11:00 and so does its occurrence of 04/01/2027.
TEST_P(Tenuta, RicorrenzaSegueLOrarioScritto) {
  Utente u;
  ASSERT_TRUE(u.clicca(QStringLiteral("Agenda")));
  QString fine, ricorrenza;
  u.quandoAppare([&] {
    u.compila(QStringLiteral("Oggetto:"), QStringLiteral("Riunione di cantiere"));
    u.compila(u.senzaTesto(QStringLiteral("deStart")), QStringLiteral("28/12/2026"));
    u.compila(u.senzaTesto(QStringLiteral("teStart")), QStringLiteral("10:30"));
    u.compila(u.senzaTesto(QStringLiteral("deEnd")), QStringLiteral("28/12/2026"));
    u.compila(u.senzaTesto(QStringLiteral("teEnd")), QStringLiteral("11:15"));
    u.quandoAppare([&] {
      u.clicca(QStringLiteral("Settimanale"));
      u.clicca(QStringLiteral("Termina dopo"));
      u.compila(u.senzaTesto(QStringLiteral("seOccorrenze")), QStringLiteral("3"));
      u.clicca(QStringLiteral("OK"));
    }, QStringLiteral("Ricorrenza evento"));
    u.clicca(QStringLiteral("Ricorrenza"));
    u.compila(u.senzaTesto(QStringLiteral("teStart")), QStringLiteral("11:00"));
    if (auto* e = qobject_cast<QLineEdit*>(u.senzaTesto(QStringLiteral("teEnd")))) fine = e->text();
    if (auto* l = qobject_cast<QLabel*>(u.senzaTesto(QStringLiteral("lbRecurrencePattern")))) ricorrenza = l->text();
    u.fotografa(QStringLiteral("ricorrenza-segue-l-orario"));
    u.clicca(QStringLiteral("OK"));
  }, QStringLiteral("Evento"));
  ASSERT_TRUE(u.clicca(QStringLiteral("Appendi")));
  ASSERT_TRUE(u.attendiRisposte());
  EXPECT_EQ(fine, QStringLiteral("11:45"));
  EXPECT_EQ(ricorrenza, QStringLiteral("Ricorre ogni lunedì a partire dal 28/12/2026 fino al 11/01/2027 dalle 11:00 alle 11:45."));
  db::Query q(&shared::MainForm()->SessionDATA);
  q.setSql(QStringLiteral("SELECT START, FINISH FROM SCHEDULER WHERE CAPTION = ?"));
  q.addBind(QStringLiteral("Riunione di cantiere"));
  ASSERT_TRUE(q.open() && !q.eof());
  EXPECT_EQ(q.value(0).toDateTime(), QDateTime(QDate(2026, 12, 28), QTime(11, 0)));
  EXPECT_EQ(q.value(1).toDateTime(), QDateTime(QDate(2026, 12, 28), QTime(11, 45)));
  q.close();
  // The occurrence of the next Monday, as the day view shows it.
  auto* pagina = f().findChild<agenda::PaginaAgenda*>();
  ASSERT_NE(pagina, nullptr);
  pagina->Scheduler1->mostra(agenda::ModoVista::Giorno, QDate(2027, 1, 4), 1);
  QApplication::processEvents();
  QDateTime inizio;
  for (agenda::SchedulerControlEvent* e : pagina->Scheduler1->eventiMostrati())
    if (e->Caption() == QLatin1String("Riunione di cantiere")) inizio = agenda::DataOraQt(e->Start());
  EXPECT_EQ(inizio, QDateTime(QDate(2027, 1, 4), QTime(11, 0)));
}

// An event changed by another workstation while open here: "Annulla" goes back to
// what was typed, "Ricarica" shows the stored event in the editor still open, and,
// after a second change over there, "Sovrascrivi" stores what was typed here.
TEST_P(Tenuta, EventoCambiatoAltroveTreRisposte) {
  Utente u;
  ASSERT_TRUE(u.clicca(QStringLiteral("Agenda")));
  u.quandoAppare([&] {
    u.compila(QStringLiteral("Oggetto:"), QStringLiteral("Sopralluogo in cantiere"));
    u.clicca(QStringLiteral("OK"));
  }, QStringLiteral("Evento"));
  ASSERT_TRUE(u.clicca(QStringLiteral("Appendi")));
  ASSERT_TRUE(u.attendiRisposte());
  const qint64 id = altrove(QStringLiteral("SELECT ID FROM SCHEDULER WHERE CAPTION = ?"), {QStringLiteral("Sopralluogo in cantiere")})
                        .toLongLong();
  ASSERT_GT(id, 0);
  auto* pagina = f().findChild<agenda::PaginaAgenda*>();
  ASSERT_NE(pagina, nullptr);
  QRect riquadro;
  ASSERT_TRUE(testsupport::attendiFinche([&] {
    for (agenda::SchedulerControlEvent* e : pagina->Scheduler1->eventiMostrati())
      if (e->Caption() == QLatin1String("Sopralluogo in cantiere")) riquadro = pagina->Scheduler1->rettangoloEvento(e);
    return !riquadro.isEmpty();
  }));
  const auto cambiaAltrove = [&](const QString& oggetto, const QTime& ora) {
    return altroveScrive(QStringLiteral("UPDATE SCHEDULER SET CAPTION = ?, LASTUPDATE = ? WHERE ID = ?"),
                         {oggetto, QDateTime(QDate(2018, 12, 1), ora), id});
  };
  const QString domanda = QStringLiteral("L'evento è stato modificato da un'altra postazione");
  const auto oggetto = [&] {
    auto* e = qobject_cast<QLineEdit*>(u.campo(QStringLiteral("Oggetto:")));
    return e ? e->text() : QString();
  };
  QString dopoAnnulla, dopoRicarica;
  bool cambiati = false;
  u.quandoAppare([&] {
    cambiati = cambiaAltrove(QStringLiteral("Sopralluogo spostato"), QTime(9, 0));
    u.compila(QStringLiteral("Oggetto:"), QStringLiteral("Sopralluogo con il cliente"));
    u.rispondi(QStringLiteral("Annulla"), domanda);
    u.clicca(QStringLiteral("OK"));
    u.attendiRisposte();
    dopoAnnulla = oggetto();
    u.rispondi(QStringLiteral("Ricarica"), domanda);
    u.clicca(QStringLiteral("OK"));
    u.attendiRisposte();
    dopoRicarica = oggetto();
    u.fotografa(QStringLiteral("evento-ricaricato"));
    cambiati = cambiaAltrove(QStringLiteral("Sopralluogo rinviato"), QTime(10, 0)) && cambiati;
    u.compila(QStringLiteral("Oggetto:"), QStringLiteral("Sopralluogo confermato"));
    u.rispondi(QStringLiteral("Sovrascrivi"), domanda);
    u.clicca(QStringLiteral("OK"));
  }, QStringLiteral("Evento"));
  ASSERT_TRUE(u.doppioClic(pagina->Scheduler1, riquadro.center()));
  ASSERT_TRUE(u.attendiRisposte());
  EXPECT_TRUE(cambiati);
  EXPECT_EQ(dopoAnnulla, QStringLiteral("Sopralluogo con il cliente"));
  EXPECT_EQ(dopoRicarica, QStringLiteral("Sopralluogo spostato"));
  EXPECT_EQ(altrove(QStringLiteral("SELECT CAPTION FROM SCHEDULER WHERE ID = ?"), {id}).toString(),
            QStringLiteral("Sopralluogo confermato"));
}

// The column of a grid's header that reads `titolo` (as a person reads the header), or -1.
int colonnaTitolata(const QAbstractItemView* g, const QString& titolo) {
  for (int c = 0; g->model() && c < g->model()->columnCount(); ++c)
    if (g->model()->headerData(c, Qt::Horizontal).toString() == titolo) return c;
  return -1;
}

// The journal's "Descrizione del movimento" takes the width the other columns leave
// (the grid fills its window across, with no scrolling sideways) and shows its whole
// text as the tooltip.
TEST_P(Tenuta, DescrizioneDelMovimentoOccupaLaLarghezza) {
  Utente u;
  ASSERT_TRUE(u.clicca(QStringLiteral("Contabilità ordinaria")));
  ASSERT_TRUE(testsupport::attendiFinche([&] {
    return f().foglioOspitato() && f().foglioOspitato()->windowTitle() == QStringLiteral("Contabilità ordinaria");
  }));
  ASSERT_TRUE(u.clicca(QStringLiteral("Registro movimenti cronologico")));
  QAbstractItemView* g = u.griglia(QStringLiteral("Descrizione del movimento"));
  ASSERT_NE(g, nullptr);
  ASSERT_TRUE(testsupport::attendiFinche([&] { return g->model()->rowCount() > 0; }));
  auto* tabella = qobject_cast<QTableView*>(g);
  ASSERT_NE(tabella, nullptr);
  QApplication::processEvents();
  int larghezze = 0;
  for (int c = 0; c < g->model()->columnCount(); ++c)
    if (!tabella->isColumnHidden(c)) larghezze += tabella->columnWidth(c);
  EXPECT_EQ(larghezze, tabella->viewport()->width());
  EXPECT_EQ(tabella->horizontalScrollBar()->maximum(), 0);
  const QModelIndex descrizione = g->model()->index(0, colonnaTitolata(g, QStringLiteral("Descrizione del movimento")));
  EXPECT_FALSE(descrizione.data().toString().isEmpty());
  EXPECT_EQ(descrizione.data(Qt::ToolTipRole).toString(), descrizione.data().toString());
  u.fotografa(QStringLiteral("descrizione-del-movimento"));
}

// A purchase document from the purchase VAT register's "Appendi": its supplier chosen
// in the suppliers' picker, its date and number typed, one cost line's account,
// amount, VAT code and deductible share typed into their cells; "Registra", the payment
// confirmed. Opened again with a double click on its row, the editor shows every
// value typed, and the archive holds them.
TEST_P(Tenuta, FatturaDAcquisto) {
  Utente u;
  ASSERT_TRUE(u.clicca(QStringLiteral("Contabilità ordinaria")));
  ASSERT_TRUE(testsupport::attendiFinche([&] {
    return f().foglioOspitato() && f().foglioOspitato()->windowTitle() == QStringLiteral("Contabilità ordinaria");
  }));
  ASSERT_TRUE(u.clicca(QStringLiteral("Registro I.V.A. acquisti")));
  // An account the demonstration's purchase invoices already book their costs on.
  const QString conto = altrove(QStringLiteral("SELECT MIN(D.CODICEALFACP) FROM DETTAGLI D JOIN FATTURE F ON F.IDUNICO = "
                                               "D.PARCELLA WHERE F.TIPODOCUMENTO = 'Fattura passiva'"))
                            .toString();
  ASSERT_FALSE(conto.isEmpty());
  const QString numero = QStringLiteral("FT-77/2018");
  const QStringList attesi = {QStringLiteral("TELEFONIA ALPINA S.R.L."), QStringLiteral("15/11/2018"), numero, conto,
                              QStringLiteral("1220"), QStringLiteral("22"), QStringLiteral("100")};
  // What the editor shows: supplier, document's date and number, the first line's cells.
  const auto leggiEditor = [&u] {
    QStringList v;
    for (const char* nome : {"ButtonEditINTESTAZIONE", "DateEditDATAFATTURAPASSIVA", "TextEditNUMEROFATTURAPASSIVA"})
      v.append(u.finestra()->findChild<QLineEdit*>(QLatin1String(nome)) ? u.finestra()->findChild<QLineEdit*>(QLatin1String(nome))->text().trimmed()
                                                                       : QString());
    if (QAbstractItemView* g = u.griglia(QStringLiteral("Codice conto")))
      for (const char* colonna : {"Codice conto", "Importo, €", "Aliquota I.V.A.", "% I.V.A. detraibile"})
        v.append(g->model()->index(0, colonnaTitolata(g, QString::fromUtf8(colonna))).data(Qt::EditRole).toString());
    return v;
  };
  QStringList scritti;
  u.quandoAppare([&] {
    u.quandoAppare([&] {
      u.scrivi(QStringLiteral("TELEF"));
      u.clicca(QStringLiteral("OK"));
    }, QStringLiteral("Selezione soggett"));
    u.clicca(QStringLiteral("Seleziona fornitore da archivio soggetti"));
    u.attendiRisposte();
    u.compila(QStringLiteral(" Data del documento:"), QStringLiteral("15/11/2018"));
    u.compila(QStringLiteral(" Numero del documento:"), numero);
    QAbstractItemView* g = u.griglia(QStringLiteral("Codice conto"));
    if (!g) return;
    const auto cella = [&](const char* colonna, const QString& testo) {
      u.scriviCella(g, g->model()->index(0, colonnaTitolata(g, QString::fromUtf8(colonna))), testo);
    };
    cella("Codice conto", conto);
    cella("Importo, €", QStringLiteral("1.220,00"));
    cella("Aliquota I.V.A.", QStringLiteral("22"));
    cella("% I.V.A. detraibile", QStringLiteral("100"));
    scritti = leggiEditor();
    u.fotografa(QStringLiteral("fattura-d-acquisto"));
    // The payment dialog that "Registra" opens is confirmed.
    u.quandoAppare([&] { u.clicca(QStringLiteral("Conferma")); }, QStringLiteral("Pagamento fattura passiva"));
    u.clicca(QStringLiteral("Registra"));
  }, QStringLiteral("Dettaglio"));
  ASSERT_TRUE(u.clicca(QStringLiteral("Appendi")));
  ASSERT_TRUE(u.attendiRisposte());
  EXPECT_EQ(scritti, attesi);
  const qint64 id = altrove(QStringLiteral("SELECT MAX(IDUNICO) FROM FATTURE WHERE NUMEROFATTURAPASSIVA = ?"), {numero}).toLongLong();
  ASSERT_GT(id, 0);
  EXPECT_EQ(altrove(QStringLiteral("SELECT DATAFATTURAPASSIVA FROM FATTURE WHERE IDUNICO = ?"), {id}).toDate(), QDate(2018, 11, 15));
  EXPECT_EQ(altrove(QStringLiteral("SELECT S.COGNOME_RAGSOC FROM SOGGETTI S JOIN FATTURE F ON F.CODICECLIENTE = S.CODICE "
                                   "WHERE F.IDUNICO = ?"),
                    {id})
                .toString()
                .toUpper(),
            QStringLiteral("TELEFONIA ALPINA S.R.L."));
  EXPECT_DOUBLE_EQ(altrove(QStringLiteral("SELECT SUM(COMPENSONETTO) FROM DETTAGLI WHERE PARCELLA = ?"), {id}).toDouble(), 1220.0);
  // The register's row of the new document, opened with a double click.
  QAbstractItemView* acquisti = nullptr;
  QModelIndex riga;
  ASSERT_TRUE(testsupport::attendiFinche([&] {
    u.falliscoSuRifiuto(false);
    auto* pagina = f().findChild<accounting::pagine::ContabilitaOrdinariaForm*>();
    acquisti = pagina ? pagina->GridIVAACQUISTI : nullptr;
    const QAbstractItemModel* m = acquisti ? acquisti->model() : nullptr;
    for (int r = 0; m && r < m->rowCount() && !riga.isValid(); ++r)
      for (int c = 0; c < m->columnCount() && !riga.isValid(); ++c)
        if (m->index(r, c).data().toString() == numero) riga = m->index(r, c);
    u.falliscoSuRifiuto(true);
    return riga.isValid();
  }));
  QStringList riletti;
  u.quandoAppare([&] {
    riletti = leggiEditor();
    u.rispondi(QStringLiteral("OK"), QStringLiteral("Chiudere senza salvare"));
    u.clicca(QStringLiteral("Chiudi"));
  }, QStringLiteral("Dettaglio"));
  ASSERT_TRUE(u.cliccaCella(acquisti, riga));
  ASSERT_TRUE(u.doppioClicCella(acquisti, riga));
  ASSERT_TRUE(u.attendiRisposte());
  EXPECT_EQ(riletti, attesi);
}

QUORLEN_SU_OGNI_MOTORE(Tenuta);

}  // namespace
