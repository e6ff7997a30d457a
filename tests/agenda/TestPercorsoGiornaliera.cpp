// The day view as a studio works it on the demonstration archive: "Provare Quorlen!"
// (MARCO's, Friday 23 March 2018, 10:00-11:30, reminder at 9:45) dragged an hour
// later and one of its occurrences dragged on its own; copied and pasted through the
// pop-ups; its caption edited in place; a colleague made in "Gestione utenti ...",
// whose private event MARCO sees closed (and printed masked), to whose agenda an event
// is copied and moved, and whose time scale stays his own; the agenda printed from the
// "Stampe" menu in its layouts and read back from the PDF.
#include "PercorsoAgenda.h"

#include "agenda/stampe/StampaAgenda.h"
#include "agenda/storage/DataOra.h"
#include "platform/db/Query.h"
#include "platform/pdf/TestoPdf.h"
#include "shared/dati/AccessoDati.h"
#include "shared/dati/FileSistema.h"
#include "shared/moduli/EditorOra.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolButton>
#include <QUrl>

namespace {

using prova::alle;

const QString kProva = QStringLiteral("Provare Quorlen!");

class PercorsoGiornaliera : public prova::PercorsoAgenda {
 protected:
  void SetUp() override {
    PercorsoAgenda::SetUp();
    // The agenda's clock, for the change stamps: the demonstration's day, 8:30:15.
    agenda::ImpostaAdessoProva(agenda::DataOraDa(2018, 11, 30, 8, 30, 15));
    // The PDFs the program hands to the desktop's viewer, recorded instead.
    shared::ImpostaApritoreUrl([this](const QUrl& indirizzo) {
      aperti << indirizzo.toLocalFile();
      return true;
    });
  }
  void TearDown() override {
    shared::ImpostaApritoreUrl(nullptr);
    agenda::ImpostaAdessoProva(std::nullopt);
    PercorsoAgenda::TearDown();
  }
  // The print window answered ("TUTTO IL GIORNO", "ORIZZONTALE" when asked, then
  // "Stampa") after the menu entry `voci`; the text of the PDF handed to the viewer.
  QString stampa(const QStringList& voci, bool tuttoIlGiorno = false, bool orizzontale = false, int* pagine = nullptr) {
    u.quandoAppare(
        [=, this] {
          titoloStampa = u.titolo();
          auto* f = qobject_cast<agenda::StampaAgendaForm*>(u.finestra());
          tipoAbilitato = f && f->RadioButtonTUTTOILGIORNO->isEnabled();
          if (tuttoIlGiorno) u.clicca(QStringLiteral("TUTTO IL GIORNO"));
          if (orizzontale) u.clicca(QStringLiteral("ORIZZONTALE"));
          u.clicca(QStringLiteral("Stampa"));
        },
        QStringLiteral("Stampa agenda"));
    const qsizetype prima = aperti.size();
    const bool fatto = voci.first() == QLatin1String("Stampe") ? u.menu(voci) : u.menuPulsante(pagina->ToolButtonAGENDA, voci);
    if (!fatto || !u.attendiRisposte() || aperti.size() != prima + 1) {
      ADD_FAILURE() << "nessun PDF da " << voci.join(QLatin1String(" › ")).toStdString();
      return {};
    }
    // A copy for a person to look at.
    const QString cartella = QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots");
    QDir().mkpath(cartella);
    const QString copia = cartella + QStringLiteral("/agenda_%1_%2.pdf").arg(voci.last().section(QLatin1Char(' '), 0, 0), motore());
    QFile::remove(copia);
    QFile::copy(aperti.last(), copia);
    pdf::TestoPdf t;
    EXPECT_TRUE(t.apri(aperti.last()));
    if (pagine) *pagine = t.numeroPagine();
    if (orizzontale) {
      EXPECT_GT(t.dimensionePagina(1).width(), t.dimensionePagina(1).height());
    }
    return t.testoDocumento(pdf::FormaTesto::Semplice).simplified();
  }
  QStringList aperti;
  QString titoloStampa;
  bool tipoAbilitato = false;
  QVariant valore(const QString& sql, const QVariantList& v = {}) { return db::scalar(shared::MainForm()->SessionDATA, sql, v); }
  QVariant evento(const char* campo, qint64 id) {
    return valore(QStringLiteral("SELECT %1 FROM SCHEDULER WHERE ID = ?").arg(QLatin1String(campo)), {id});
  }
  qint64 ultimo() { return valore(QStringLiteral("SELECT MAX(ID) FROM SCHEDULER")).toLongLong(); }
  qint64 codice(const char* login) {
    return valore(QStringLiteral("SELECT CODICE FROM SOGGETTI WHERE LOGIN = ?"), {QLatin1String(login)}).toLongLong();
  }
  // The event's box pressed 5 pixels below its top and dragged straight down to `quando`.
  bool trascinaA(agenda::SchedulerControlEvent* e, const QDateTime& quando) {
    agenda::VistaAgenda* v = pagina->Scheduler1;
    const QRect r = e ? v->rettangoloEvento(e) : QRect();
    if (r.isEmpty()) return false;
    const QPoint da = r.topLeft() + QPoint(10, 5);
    return u.trascina(v, da, QPoint(da.x(), v->puntoDi(quando).y() + 5));
  }
  // "Privato" as the editor of a new event at `inizio` shows it, left with "Annulla".
  bool privatoDelNuovo(const QDateTime& inizio) {
    bool privato = false;
    quandoAppareEditor<agenda::EditorEventoForm>(QStringLiteral("Evento"), [&, this](agenda::EditorEventoForm* f) {
      privato = f->cxCheckBoxPRIVATO->isChecked();
      u.clicca(QStringLiteral("Annulla"));
    });
    EXPECT_TRUE(u.doppioClic(pagina->Scheduler1, pagina->Scheduler1->puntoDi(inizio) + QPoint(0, 5)) && u.attendiRisposte());
    return privato;
  }
  bool agendaDi(const QString& login) {
    return u.menuPulsante(pagina->ToolButtonAGENDA, {QStringLiteral("Visualizza agenda di"), login});
  }
};

}  // namespace

// Dragged from 10:00 to 11:00: the length of 1:30 kept, so 11:00-12:30; the event and
// MARCO's agenda stamped with the agenda's clock. Made weekly on Fridays, its
// occurrence of 30 March (index 1) dragged from 11:00 to 13:00 becomes a changed
// occurrence (TYPE 4) of the pattern, which keeps its start.
TEST_P(PercorsoGiornaliera, TrascinareEventoEOccorrenza) {
  ASSERT_TRUE(giorno(QDate(2018, 3, 23)));
  ASSERT_TRUE(trascinaA(mostrato(kProva), alle(2018, 3, 23, 11)));
  EXPECT_EQ(evento("START", 4).toDateTime(), alle(2018, 3, 23, 11));
  EXPECT_EQ(evento("FINISH", 4).toDateTime(), alle(2018, 3, 23, 12, 30));
  const QDateTime adesso(QDate(2018, 11, 30), QTime(8, 30, 15));
  EXPECT_EQ(evento("LASTUPDATE", 4).toDateTime(), adesso);
  EXPECT_EQ(valore(QStringLiteral("SELECT AGENDALASTUPDATE FROM SOGGETTI WHERE CODICE = 1")).toDateTime(), adesso);
  u.fotografa(QStringLiteral("trascinato"));

  ASSERT_TRUE(ricorrenzaDiProva([=, this](agenda::EditorRicorrenzaForm* r) {
    EXPECT_TRUE(r->rbSettimanale->isChecked());
    u.clicca(QStringLiteral("Termina dopo"));
    u.compila(r->seOccorrenze, QStringLiteral("4"));
  }));
  ASSERT_TRUE(giorno(QDate(2018, 3, 30)));
  ASSERT_TRUE(trascinaA(mostrato(kProva), alle(2018, 3, 30, 13)));
  EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM SCHEDULER WHERE TYPE = 4 AND PARENTID = 4 AND RECURRENCEINDEX = 1 AND "
                                  "START = ?"),
                   {alle(2018, 3, 30, 13)})
                .toInt(),
            1);
  EXPECT_EQ(evento("START", 4).toDateTime(), alle(2018, 3, 23, 11));
}

// "Copia evento" on its pop-up, then a click on Tuesday 27 March at 15:00 and "Incolla
// evento" on the pop-up there: a new event of MARCO (code 1) at 15:00, its 1:30 kept
// (16:30), its reminder at the copied time of day on the new day (27 March, 9:45).
TEST_P(PercorsoGiornaliera, CopiaEIncollaDalMenu) {
  ASSERT_TRUE(giorno(QDate(2018, 3, 23)));
  agenda::VistaAgenda* v = pagina->Scheduler1;
  ASSERT_TRUE(u.menuContestuale(v, v->rettangoloEvento(mostrato(kProva)).center(), {QStringLiteral("Copia evento")}));
  ASSERT_TRUE(giorno(QDate(2018, 3, 27)));
  const QPoint alle15 = v->puntoDi(alle(2018, 3, 27, 15)) + QPoint(20, 5);
  ASSERT_TRUE(u.clicca(v, alle15));
  ASSERT_TRUE(u.menuContestuale(v, alle15, {QStringLiteral("Incolla evento")}));
  const qint64 incollato = ultimo();
  ASSERT_NE(incollato, 4);
  EXPECT_EQ(evento("CAPTION", incollato).toString(), kProva);
  EXPECT_EQ(evento("START", incollato).toDateTime(), alle(2018, 3, 27, 15));
  EXPECT_EQ(evento("FINISH", incollato).toDateTime(), alle(2018, 3, 27, 16, 30));
  EXPECT_EQ(evento("REMINDERDATE", incollato).toDateTime(), alle(2018, 3, 27, 9, 45));
  EXPECT_EQ(evento("RESOURCEID", incollato).toLongLong(), 1);
  EXPECT_NE(mostrato(kProva), nullptr);
}

// A click selects, a second click on the selected event opens the caption's editor
// over its box; Enter keeps what was typed, Escape leaves it. F2 on an occurrence of
// the weekly pattern changes that occurrence only.
TEST_P(PercorsoGiornaliera, TitoloModificatoSulPosto) {
  ASSERT_TRUE(giorno(QDate(2018, 3, 23)));
  agenda::VistaAgenda* v = pagina->Scheduler1;
  const QPoint libero = v->puntoDi(alle(2018, 3, 23, 15)) + QPoint(20, 5);
  QPoint centro = v->rettangoloEvento(mostrato(kProva)).center();
  ASSERT_TRUE(u.clicca(v, centro));
  EXPECT_EQ(v->editorInLinea(), nullptr);
  ASSERT_TRUE(u.clicca(v, centro));
  ASSERT_NE(v->editorInLinea(), nullptr);
  EXPECT_EQ(v->editorInLinea()->text(), kProva);
  u.fotografa(QStringLiteral("titolo-sul-posto"));
  ASSERT_TRUE(u.premi(Qt::Key_A, Qt::ControlModifier));
  ASSERT_TRUE(u.scrivi(QStringLiteral("Provare il programma")));
  ASSERT_TRUE(u.premi(Qt::Key_Return));
  EXPECT_EQ(v->editorInLinea(), nullptr);
  EXPECT_EQ(evento("CAPTION", 4).toString(), QStringLiteral("Provare il programma"));

  centro = v->rettangoloEvento(mostrato(QStringLiteral("Provare il programma"))).center();
  ASSERT_TRUE(u.clicca(v, libero));
  ASSERT_TRUE(u.clicca(v, centro));
  ASSERT_TRUE(u.clicca(v, centro));
  ASSERT_NE(v->editorInLinea(), nullptr);
  ASSERT_TRUE(u.scrivi(QStringLiteral("altro")));
  ASSERT_TRUE(u.premi(Qt::Key_Escape));
  EXPECT_EQ(v->editorInLinea(), nullptr);
  EXPECT_EQ(evento("CAPTION", 4).toString(), QStringLiteral("Provare il programma"));

  // Weekly on Fridays; the occurrence of 30 March renamed.
  agenda::SchedulerControlEvent* e = mostrato(QStringLiteral("Provare il programma"));
  ASSERT_NE(e, nullptr);
  quandoAppareEditor<agenda::EditorEventoForm>(QStringLiteral("Evento"), [=, this](agenda::EditorEventoForm*) {
    quandoAppareEditor<agenda::EditorRicorrenzaForm>(QStringLiteral("Ricorrenza evento"), [=, this](agenda::EditorRicorrenzaForm*) {
      u.clicca(QStringLiteral("Termina dopo"));
      u.clicca(QStringLiteral("OK"));
    });
    u.clicca(QStringLiteral("Ricorrenza"));
    u.clicca(QStringLiteral("OK"));
  });
  ASSERT_TRUE(u.clicca(v, libero));
  ASSERT_TRUE(u.doppioClic(v, v->rettangoloEvento(e).center()));
  ASSERT_TRUE(u.attendiRisposte());
  ASSERT_TRUE(giorno(QDate(2018, 3, 30)));
  ASSERT_TRUE(u.clicca(v, v->rettangoloEvento(mostrato(QStringLiteral("Provare il programma"))).center()));
  ASSERT_TRUE(u.premi(Qt::Key_F2));
  ASSERT_NE(v->editorInLinea(), nullptr);
  ASSERT_TRUE(u.premi(Qt::Key_A, Qt::ControlModifier));
  ASSERT_TRUE(u.scrivi(QStringLiteral("Riunione di cantiere")));
  ASSERT_TRUE(u.premi(Qt::Key_Enter));
  EXPECT_EQ(evento("CAPTION", 4).toString(), QStringLiteral("Provare il programma"));
  EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM SCHEDULER WHERE PARENTID = 4 AND CAPTION = 'Riunione di cantiere'")).toInt(), 1);
}

// LUCA's agenda shown to MARCO: his private event reads "Evento privato", has no pop-up,
// cannot be dragged, stretched, renamed in place or deleted; his public one is open to
// view but not to in-place editing. A new event in a colleague's agenda is never
// private, one's own follows the user's setting. Each user keeps his time scale:
// MARCO's set to 10 minutes, LUCA's never set (30).
TEST_P(PercorsoGiornaliera, EventoPrivatoDelCollegaChiuso) {
  ASSERT_TRUE(collegaConDueEventi());
  const qint64 luca = codice("LUCA");
  ASSERT_GT(luca, 1);
  const qint64 privato = valore(QStringLiteral("SELECT ID FROM SCHEDULER WHERE CAPTION = 'Privato di Luca'")).toLongLong();
  ASSERT_GT(privato, 0);
  EXPECT_EQ(evento("RESOURCEID", privato).toLongLong(), luca);
  EXPECT_TRUE(shared::VariantInBooleano(evento("PRIVATE", privato)));

  // MARCO's scale, from the day view's pop-up.
  ASSERT_TRUE(giorno(QDate(2018, 11, 20)));
  agenda::VistaAgenda* v = pagina->Scheduler1;
  EXPECT_EQ(v->scala(), 30);
  ASSERT_TRUE(u.menuContestuale(v, v->puntoDi(alle(2018, 11, 20, 9)) + QPoint(20, 5), {QStringLiteral("10 minuti")}));
  EXPECT_EQ(v->scala(), 10);
  EXPECT_EQ(valore(QStringLiteral("SELECT AGENDATIMESCALE FROM SOGGETTI WHERE CODICE = 1")).toInt(), 10);

  ASSERT_TRUE(agendaDi(QStringLiteral("LUCA")));
  ASSERT_TRUE(giorno(QDate(2018, 11, 20)));
  EXPECT_EQ(v->scala(), 30);
  u.fotografa(QStringLiteral("agenda-del-collega"));
  agenda::SchedulerControlEvent* p = mostrato(QStringLiteral("Privato di Luca"));
  ASSERT_NE(p, nullptr);
  EXPECT_TRUE(pagina->chiusoAlVisitatore(*p));
  EXPECT_EQ(v->testoEvento(*p), QStringLiteral("Evento privato"));
  agenda::SchedulerControlEvent* pubblico = mostrato(QStringLiteral("Pubblico di Luca"));
  ASSERT_NE(pubblico, nullptr);
  EXPECT_FALSE(pagina->chiusoAlVisitatore(*pubblico));
  // The public one: two clicks open no caption editor.
  const QPoint sulPubblico = v->rettangoloEvento(pubblico).center();
  ASSERT_TRUE(u.clicca(v, sulPubblico));
  ASSERT_TRUE(u.clicca(v, sulPubblico));
  EXPECT_EQ(v->editorInLinea(), nullptr);

  const QRect r = v->rettangoloEvento(p);
  ASSERT_TRUE(u.clicca(v, r.center()));
  EXPECT_EQ(pagina->menuEvento(p), nullptr);
  ASSERT_TRUE(u.clicca(v, r.center()));
  EXPECT_EQ(v->editorInLinea(), nullptr);
  ASSERT_TRUE(trascinaA(p, alle(2018, 11, 20, 15)));
  // Nor can its lower edge be pulled.
  p = mostrato(QStringLiteral("Privato di Luca"));
  ASSERT_NE(p, nullptr);
  const QPoint bordo(v->rettangoloEvento(p).center().x(), v->rettangoloEvento(p).bottom() - 1);
  ASSERT_TRUE(u.trascina(v, bordo, v->puntoDi(alle(2018, 11, 20, 15))));
  p = mostrato(QStringLiteral("Privato di Luca"));
  ASSERT_NE(p, nullptr);
  ASSERT_TRUE(u.clicca(v, v->rettangoloEvento(p).center()));
  const qsizetype detti = u.messaggi().size();
  ASSERT_TRUE(u.menuPulsante(pagina->ToolButtonAGENDA, {QStringLiteral("Elimina evento")}));
  EXPECT_EQ(u.messaggi().size(), detti);  // no question, no message
  EXPECT_EQ(evento("START", privato).toDateTime(), alle(2018, 11, 20, 11));
  EXPECT_EQ(evento("FINISH", privato).toDateTime(), alle(2018, 11, 20, 12));
  EXPECT_EQ(evento("CAPTION", privato).toString(), QStringLiteral("Privato di Luca"));
  // Printed, the private event is masked.
  const QString t = stampa({QStringLiteral("Stampe"), QStringLiteral("Stampa agenda"), QStringLiteral("Giornaliera ...")});
  EXPECT_TRUE(t.contains(QStringLiteral("11:00-12:00 Evento privato"))) << t.toStdString();
  EXPECT_TRUE(t.contains(QStringLiteral("14:00-15:00 Pubblico di Luca"))) << t.toStdString();
  EXPECT_FALSE(t.contains(QStringLiteral("Privato di Luca")));

  // Every new event private, in MARCO's settings.
  u.quandoAppare(
      [=, this] {
        u.clicca(QStringLiteral("Imposta come privato ogni nuovo evento dell'agenda"));
        u.clicca(QStringLiteral("OK"));
      },
      QStringLiteral("Impostazioni utente"));
  ASSERT_TRUE(u.menu({QStringLiteral("File"), QStringLiteral("Impostazioni utente ...")}));
  ASSERT_TRUE(u.attendiRisposte());
  EXPECT_FALSE(privatoDelNuovo(alle(2018, 11, 20, 9)));
  ASSERT_TRUE(agendaDi(QStringLiteral("MARCO")));
  ASSERT_TRUE(giorno(QDate(2018, 11, 20)));
  EXPECT_EQ(v->scala(), 10);
  EXPECT_TRUE(privatoDelNuovo(alle(2018, 11, 20, 9)));
}

// "Copia evento in agenda di" › LUCA on "Provare Quorlen!", confirmed: a copy in LUCA's
// agenda without the cloud identities the original carries (as the cloud import leaves
// them). "Sposta evento in agenda di" › LUCA: "No" leaves it, "Sì" moves it, its cloud
// identities cleared, and it leaves MARCO's day.
TEST_P(PercorsoGiornaliera, CopiaESpostaAlCollega) {
  ASSERT_TRUE(collegaConDueEventi());
  const qint64 luca = codice("LUCA");
  QString e;
  ASSERT_TRUE(primogiorno::EseguiSuArchivio(GetParam(), archivio,
                                            QStringLiteral("UPDATE SCHEDULER SET SYNC_ID_GOOGLE = 'g-1', SYNC_ID_ICLOUD = 'i-1', "
                                                           "SYNC_ID_GOOGLE_STRING = 'gs-1' WHERE ID = 4"),
                                            {}, &e))
      << e.toStdString();
  ASSERT_TRUE(giorno(QDate(2018, 3, 23)));
  agenda::VistaAgenda* v = pagina->Scheduler1;
  const auto sulProva = [&] { return v->rettangoloEvento(mostrato(kProva)).center(); };
  u.rispondi(QStringLiteral("Sì"), QStringLiteral("Copiare l'evento selezionato nell'agenda di LUCA?"));
  ASSERT_TRUE(u.menuContestuale(v, sulProva(), {QStringLiteral("Copia evento in agenda di"), QStringLiteral("LUCA")}));
  ASSERT_TRUE(u.attendiRisposte());
  const qint64 copia = ultimo();
  ASSERT_NE(copia, 4);
  EXPECT_EQ(evento("CAPTION", copia).toString(), kProva);
  EXPECT_EQ(evento("RESOURCEID", copia).toLongLong(), luca);
  EXPECT_TRUE(evento("SYNC_ID_GOOGLE", copia).isNull());
  EXPECT_EQ(evento("SYNC_ID_GOOGLE", 4).toString(), QStringLiteral("g-1"));

  u.rispondi(QStringLiteral("No"), QStringLiteral("Spostare l'evento selezionato nell'agenda di LUCA?"));
  ASSERT_TRUE(u.menuContestuale(v, sulProva(), {QStringLiteral("Sposta evento in agenda di"), QStringLiteral("LUCA")}));
  ASSERT_TRUE(u.attendiRisposte());
  EXPECT_EQ(evento("RESOURCEID", 4).toLongLong(), 1);
  u.rispondi(QStringLiteral("Sì"), QStringLiteral("Spostare l'evento selezionato nell'agenda di LUCA?"));
  ASSERT_TRUE(u.menuContestuale(v, sulProva(), {QStringLiteral("Sposta evento in agenda di"), QStringLiteral("LUCA")}));
  ASSERT_TRUE(u.attendiRisposte());
  EXPECT_EQ(evento("RESOURCEID", 4).toLongLong(), luca);
  for (const char* campo : {"SYNC_ID_GOOGLE", "SYNC_ID_ICLOUD", "SYNC_ID_GOOGLE_STRING"})
    EXPECT_TRUE(evento(campo, 4).toString().isEmpty()) << campo;
  QApplication::processEvents();
  EXPECT_EQ(mostrato(kProva), nullptr);  // gone from this agenda
}

// The week of 19 March 2018 made in the editor: "Provare Quorlen!" given the place
// "Lodi" and made daily for five days (23 to 27 March, 10:00-11:30), an all-day "Ferie"
// on Wednesday 21 from the day view's pop-up, a "Consegna" done at 9:00-10:00 on
// Thursday 22. Printed from "Stampe" › "Stampa agenda", on Friday 23 shown:
// - daily, MARCO's working hours (8:00 to 19:00: hour rows 08:00 to 18:00), then the
//   whole day (00:00 to 23:00);
// - weekly in landscape, Monday 19 to Sunday 25 March, the leave without an hour;
// - monthly, March 2018 with the five occurrences;
// - yearly from the "Annuale" tab and the agenda button's "Stampa ...": one page.
TEST_P(PercorsoGiornaliera, AgendaNeiQuattroLayout) {
  ASSERT_TRUE(giorno(QDate(2018, 3, 23)));
  agenda::VistaAgenda* v = pagina->Scheduler1;
  quandoAppareEditor<agenda::EditorEventoForm>(QStringLiteral("Evento"), [=, this](agenda::EditorEventoForm*) {
    u.compila(QStringLiteral("Luogo:"), QStringLiteral("Lodi"));
    u.clicca(QStringLiteral("OK"));
  });
  ASSERT_TRUE(u.doppioClic(v, v->rettangoloEvento(mostrato(kProva)).center()));
  ASSERT_TRUE(u.attendiRisposte());
  ASSERT_TRUE(ricorrenzaDiProva([=, this](agenda::EditorRicorrenzaForm* r) {
    u.clicca(QStringLiteral("Giornaliera"));
    u.clicca(QStringLiteral("Termina dopo"));
    u.compila(r->seOccorrenze, QStringLiteral("5"));
  }));
  ASSERT_TRUE(giorno(QDate(2018, 3, 21)));
  quandoAppareEditor<agenda::EditorEventoForm>(QStringLiteral("Evento"), [=, this](agenda::EditorEventoForm*) {
    u.compila(QStringLiteral("Oggetto:"), QStringLiteral("Ferie"));
    u.clicca(QStringLiteral("OK"));
  });
  ASSERT_TRUE(u.menuContestuale(v, v->puntoDi(alle(2018, 3, 21, 9)) + QPoint(20, 5), {QStringLiteral("Nuovo evento giornaliero")}));
  ASSERT_TRUE(u.attendiRisposte());
  ASSERT_TRUE(giorno(QDate(2018, 3, 22)));
  quandoAppareEditor<agenda::EditorEventoForm>(QStringLiteral("Evento"), [=, this](agenda::EditorEventoForm* f) {
    u.compila(QStringLiteral("Oggetto:"), QStringLiteral("Consegna"));
    u.compila(f->teEnd, QStringLiteral("10:00"));
    u.clicca(QStringLiteral("Segna come già fatto"));
    u.clicca(QStringLiteral("OK"));
  });
  ASSERT_TRUE(u.doppioClic(v, v->puntoDi(alle(2018, 3, 22, 9)) + QPoint(0, 5)));
  ASSERT_TRUE(u.attendiRisposte());
  ASSERT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM SCHEDULER WHERE CAPTION IN ('Ferie', 'Consegna')")).toInt(), 2);
  ASSERT_TRUE(giorno(QDate(2018, 3, 23)));

  const QStringList menu{QStringLiteral("Stampe"), QStringLiteral("Stampa agenda")};
  QString t = stampa(menu + QStringList{QStringLiteral("Giornaliera ...")});
  EXPECT_EQ(titoloStampa, QStringLiteral("Stampa agenda giornaliera"));
  EXPECT_TRUE(tipoAbilitato);
  for (const char* atteso : {"Agenda giornaliera", "MARCO", "Venerdì 23 marzo 2018", "08:00", "18:00",
                             "10:00-11:30 Provare Quorlen! (Lodi)", "Pagina 1 di 1"})
    EXPECT_TRUE(t.contains(QString::fromUtf8(atteso))) << atteso << " in " << t.toStdString();
  EXPECT_FALSE(t.contains(QStringLiteral("07:00")));
  EXPECT_FALSE(t.contains(QStringLiteral("Consegna")));  // the day before
  t = stampa(menu + QStringList{QStringLiteral("Giornaliera ...")}, true);
  EXPECT_TRUE(t.contains(QStringLiteral("00:00")) && t.contains(QStringLiteral("23:00"))) << t.toStdString();

  t = stampa(menu + QStringList{QStringLiteral("Settimanale ...")}, false, true);
  EXPECT_FALSE(tipoAbilitato);
  for (const char* atteso : {"Agenda settimanale dal 19/03/2018 al 25/03/2018", "Lunedì 19 marzo", "Domenica 25 marzo",
                             "10:00 Provare Quorlen!", "Ferie", "09:00 Consegna"})
    EXPECT_TRUE(t.contains(QString::fromUtf8(atteso))) << atteso << " in " << t.toStdString();
  EXPECT_FALSE(t.contains(QStringLiteral("00:00 Ferie")));
  EXPECT_EQ(t.count(QStringLiteral("10:00 Provare Quorlen!")), 3);  // 23, 24 and 25 March

  t = stampa(menu + QStringList{QStringLiteral("Mensile ...")});
  for (const char* atteso : {"Agenda mensile", "Marzo 2018", "Lunedì", "Domenica", "09:00 Consegna"})
    EXPECT_TRUE(t.contains(QString::fromUtf8(atteso))) << atteso << " in " << t.toStdString();
  EXPECT_EQ(t.count(QStringLiteral("10:00 Provare Quorlen!")), 5);  // 23 to 27 March

  ASSERT_TRUE(u.clicca(QStringLiteral("Annuale")));
  int pagine = 0;
  t = stampa({QStringLiteral("Stampa ...")}, false, false, &pagine);
  EXPECT_EQ(pagine, 1);
  for (const char* atteso : {"Anno 2018", "Gennaio", "Marzo", "Dicembre"})
    EXPECT_TRUE(t.contains(QString::fromUtf8(atteso))) << atteso << " in " << t.toStdString();
}

// The print window left with "Annulla": no PDF written, nothing handed to the viewer.
TEST_P(PercorsoGiornaliera, StampaAnnullataNonScriveNulla) {
  const QString pdf = QDir(shared::TempPath).filePath(QStringLiteral("Agenda.PDF"));
  QFile::remove(pdf);
  u.quandoAppare([=, this] { u.clicca(QStringLiteral("Annulla")); }, QStringLiteral("Stampa agenda"));
  ASSERT_TRUE(u.menu({QStringLiteral("Stampe"), QStringLiteral("Stampa agenda"), QStringLiteral("Mensile ...")}));
  ASSERT_TRUE(u.attendiRisposte());
  EXPECT_FALSE(QFile::exists(pdf));
  EXPECT_TRUE(aperti.isEmpty());
}

QUORLEN_SU_OGNI_MOTORE(PercorsoGiornaliera);
