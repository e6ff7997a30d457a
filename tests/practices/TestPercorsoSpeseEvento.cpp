// The bookings of an agenda event against what the practice holds now, signed in on
// the demonstration archive: a booking saved with an event and then deleted from the
// practice's economic analysis is no longer in the copy the event's "Prestazioni"
// opens, and with none left a new row is offered. For a user without the delete tick
// on the bookings (right 13 short of level 7) the amounts of services are grey on
// grey and the footer leaves them out; a service chosen on a row without a unit
// takes "ore".
#include "SpeseEvento.h"

#include "digitazione/AccessoConDiritti.h"


#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QToolBar>
#include <QTreeWidget>

namespace {

class PercorsoSpeseEvento : public prova::SpeseEvento {
 protected:
  // The kind's cell of that row opened by a double click, the kind chosen in its drop-down.
  void tipo(const QString& riga, const QString& voce) {
    QAbstractItemView* g = griglia();
    if (!g || !u.doppioClicCella(g, u.cella(g, QStringLiteral("Tipo"), riga))) return;
    auto* c = qobject_cast<QComboBox*>(QApplication::focusWidget());
    if (!c || !u.scegli(c, voce)) return;
    if (QApplication::focusWidget() == c) u.premi(Qt::Key_Return);
    testsupport::attendiFinche([&] { return u.cella(g, QStringLiteral("Tipo"), riga).data().toString() == voce; });
  }
  // A new row from the grid's pop-up on the row of `dopo`, its cells typed.
  void appendi(const QString& dopo, const QString& descrizione, const QString& quantita, const QString& unitario) {
    QAbstractItemView* g = griglia();
    if (!g) return;
    u.menuContestuale(g, u.cella(g, QStringLiteral("Descrizione"), dopo), {QStringLiteral("Appendi")});
    scrivi({}, QStringLiteral("Descrizione"), descrizione);
    scrivi(descrizione, QStringLiteral("Quantità"), quantita);
    scrivi(descrizione, QStringLiteral("Importo unitario"), unitario);
  }
  // In the event editor: "Prestazioni", `nelDialogo` acting in the bookings dialog.
  void prestazioni(const std::function<void()>& nelDialogo) {
    u.quandoAppare(nelDialogo, QStringLiteral("Imputazione spese e prestazioni"));
    u.clicca(QStringLiteral("Prestazioni"));
  }
  // A new event of 0002/2018 on its task "Visure catastali" from the agenda's "Appendi";
  // `nelleditor` acts in its editor once the task is chosen.
  void nuovoEvento(const std::function<void()>& nelleditor) {
    u.quandoAppare(
        [&] {
          eventoDellaSuccessione([&](QTreeWidget* t) { visure(t); });
          nelleditor();
        },
        QStringLiteral("Evento"));
    ASSERT_TRUE(u.clicca(QStringLiteral("Agenda"), u.senzaTesto(QStringLiteral("NavBarMAIN"))));
    ASSERT_TRUE(u.clicca(QStringLiteral("Appendi")));
    ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  }
  // A new event's bookings dialog: three rows typed, `azione` reading and acting there
  // before its "Annulla"; the event left unsaved.
  void treRigheInUnNuovoEvento(const std::function<void(QAbstractItemView*)>& azione) {
    nuovoEvento([&] {
      prestazioni([&] {
        treRighe();
        if (QAbstractItemView* g = griglia()) azione(g);
        u.clicca(QStringLiteral("Annulla"));
      });
      u.rispondi(QStringLiteral("No"), QStringLiteral("Salvare le modifiche apportate?"));
      u.clicca(QStringLiteral("Annulla"));
    });
  }
  // The bookings' copy read in the dialog of the saved event, left with "Annulla", the event not saved again.
  QStringList copiaRiaperta(int* righe) {
    QStringList letta;
    riapri([&] {
      prestazioni([&] {
        letta = copia();
        if (QAbstractItemView* g = griglia()) *righe = g->model()->rowCount();
        u.clicca(QStringLiteral("Annulla"));
      });
      u.clicca(QStringLiteral("Annulla"));
    });
    return letta;
  }
  // The booking of that description deleted from 0002/2018's economic analysis, after its question.
  void eliminaDallaPratica(const QString& descrizione) {
    ASSERT_NE(apriPratica(QStringLiteral("0002/2018")), nullptr) << messaggi();
    ASSERT_TRUE(pagina(QStringLiteral("Analisi economica")));
    QAbstractItemView* elenco = u.griglia(QStringLiteral("Unitario"));
    ASSERT_NE(elenco, nullptr);
    ASSERT_TRUE(u.cliccaCella(elenco, u.cella(elenco, QStringLiteral("Unitario"), descrizione)));
    u.rispondi(QStringLiteral("OK"), QStringLiteral("Eliminare il record selezionato?"));
    ASSERT_TRUE(u.clicca(QStringLiteral("Elimina"), programma->main().ToolBarMAIN));
    ASSERT_TRUE(u.attendiRisposte()) << messaggi();
    // Back to the list: the register shows it when next chosen.
    ASSERT_TRUE(u.clicca(QStringLiteral("Torna al registro pratiche")));
  }
  // In the bookings dialog: Bolli 2 x 10,00 an expense (the first row, a service, changed),
  // Rilievo 1 x 1.250,00 a service in "ore", Diritti 1 x 5,00 an exempt expense.
  void treRighe() {
    tipo({}, QStringLiteral("Spesa"));
    scrivi({}, QStringLiteral("Descrizione"), QStringLiteral("Bolli"));
    scrivi(QStringLiteral("Bolli"), QStringLiteral("Quantità"), QStringLiteral("2"));
    scrivi(QStringLiteral("Bolli"), QStringLiteral("Importo unitario"), QStringLiteral("10"));
    appendi(QStringLiteral("Bolli"), QStringLiteral("Rilievo"), QStringLiteral("1"), QStringLiteral("1250"));
    scrivi(QStringLiteral("Rilievo"), QStringLiteral("Unità di misura"), QStringLiteral("ore"));
    appendi(QStringLiteral("Rilievo"), QStringLiteral("Diritti"), QStringLiteral("1"), QStringLiteral("5"));
    tipo(QStringLiteral("Diritti"), QStringLiteral("Spesa esente"));
  }
  QString piede() {
    auto* l = u.finestra()->findChild<QLabel*>(QStringLiteral("FooterTOTALE"));
    return l ? l->text() : QStringLiteral("<manca>");
  }
};

// Visure 2 x 10,00 and Trasferta 1 x 50,00 saved with the event; Trasferta deleted
// in the practice: the event's copy holds Visure alone, with its id. Visure deleted
// too: one new row.
TEST_P(PercorsoSpeseEvento, RigheNonPiuNellIterIgnorate) {
  nuovoEvento([&] {
    prestazioni([&] {
      scrivi({}, QStringLiteral("Descrizione"), QStringLiteral("Visure"));
      scrivi(QStringLiteral("Visure"), QStringLiteral("Quantità"), QStringLiteral("2"));
      scrivi(QStringLiteral("Visure"), QStringLiteral("Importo unitario"), QStringLiteral("10"));
      appendi(QStringLiteral("Visure"), QStringLiteral("Trasferta"), QStringLiteral("1"), QStringLiteral("50"));
      u.clicca(QStringLiteral("OK"));
    });
    u.clicca(QStringLiteral("OK"));
  });
  ASSERT_FALSE(HasFatalFailure());
  const QString tenuta = iter("Visure"), tolta = iter("Trasferta");
  ASSERT_FALSE(tenuta.isEmpty());
  ASSERT_FALSE(tolta.isEmpty());

  eliminaDallaPratica(QStringLiteral("Trasferta"));
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_TRUE(iter("Trasferta").isEmpty());
  int righe = 0;
  EXPECT_EQ(copiaRiaperta(&righe), QStringList{tenuta + QStringLiteral("|letta|Visure|2")});
  EXPECT_EQ(righe, 1);

  eliminaDallaPratica(QStringLiteral("Visure"));
  ASSERT_FALSE(HasFatalFailure());
  const QStringList nessuna = copiaRiaperta(&righe);
  EXPECT_EQ(righe, 1);
  ASSERT_EQ(nessuna.size(), 1);
  EXPECT_TRUE(nessuna[0].contains(QStringLiteral("|nuova|"))) << nessuna[0].toStdString();
  EXPECT_FALSE(nessuna[0].startsWith(tenuta + QLatin1Char('|')));
}

// With every right the footer sums all three rows, 20,00 + 1.250,00 + 5,00 =
// 1.275,00, and no amount is greyed. For a user whose right 13 lacks the delete tick
// the service's amounts are grey on grey and the footer leaves them out, 20,00 + 5,00
// = 25,00; Bolli made a service has no unit, so "ore", and leaves the footer too: 5,00.
TEST_P(PercorsoSpeseEvento, ImportiNascostiPiedeEOre) {
  QString pieno;
  QVariant coloreTutti;
  treRigheInUnNuovoEvento([&](QAbstractItemView* g) {
    pieno = piede();
    coloreTutti = u.cella(g, QStringLiteral("Importo totale"), QStringLiteral("Rilievo")).data(Qt::ForegroundRole);
  });
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_EQ(pieno, QStringLiteral("1.275,00"));
  EXPECT_FALSE(coloreTutti.isValid());

  ASSERT_TRUE(prova::AccediConDiritti(u, programma->main(), QStringLiteral("ANNA"), 13, true, true, false)) << messaggi();
  QString senzaServizi, dopo, unitaBolli, unitaRilievo;
  QStringList colori;
  treRigheInUnNuovoEvento([&](QAbstractItemView* g) {
    senzaServizi = piede();
    for (const QString& c : {QStringLiteral("Importo unitario"), QStringLiteral("Importo totale")}) {
      const QModelIndex servizio = u.cella(g, c, QStringLiteral("Rilievo"));
      const QVariant testo = servizio.data(Qt::ForegroundRole), sfondo = servizio.data(Qt::BackgroundRole);
      colori << QStringLiteral("%1 %2 %3 %4")
                    .arg(testo.isValid())
                    .arg(testo == sfondo)
                    .arg(u.cella(g, c, QStringLiteral("Bolli")).data(Qt::ForegroundRole).isValid())
                    .arg(u.cella(g, c, QStringLiteral("Diritti")).data(Qt::BackgroundRole).isValid());
    }
    u.fotografa(QStringLiteral("imputa-spese-grigie-") + motore());
    // The expense, its unit cleared, becomes a service: "ore"; the service keeps its unit.
    scrivi(QStringLiteral("Bolli"), QStringLiteral("Unità di misura"), QString());
    tipo(QStringLiteral("Bolli"), QStringLiteral("Prestazione"));
    unitaBolli = u.cella(g, QStringLiteral("Unità di misura"), QStringLiteral("Bolli")).data().toString();
    tipo(QStringLiteral("Rilievo"), QStringLiteral("Prestazione"));
    unitaRilievo = u.cella(g, QStringLiteral("Unità di misura"), QStringLiteral("Rilievo")).data().toString();
    dopo = piede();
  });
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_EQ(senzaServizi, QStringLiteral("25,00"));
  // Per amount column: greyed, text as background; Bolli's text and Diritti's background untouched.
  EXPECT_EQ(colori, (QStringList{QStringLiteral("1 1 0 0"), QStringLiteral("1 1 0 0")}));
  EXPECT_EQ(unitaBolli, QStringLiteral("ore"));
  EXPECT_EQ(unitaRilievo, QStringLiteral("ore"));
  EXPECT_EQ(dopo, QStringLiteral("5,00"));
}

// The price list fills an expense: its unit and unit amount, the row's quantity,
// 2 x 15,00 = 30,00. No window fills the price list: its item is written into the
// archive before the dialog opens it. The footer, for the user short of the delete
// right, leaves the service out: 30,00 + 5,00 = 35,00.
TEST_P(PercorsoSpeseEvento, ListinoRiempieLaSpesa) {
  QString e;
  ASSERT_TRUE(shared::MainForm()->SessionDATA.execute(
      QStringLiteral("INSERT INTO TABELLASPESEPRESTAZIONI (TIPODSP, DESCRIZIONE, UNITA, QUANTITA, UNITARIO, TOTALE) "
                     "VALUES ('2', 'Visure catastali', 'n.', 0, 15, 0)"),
      {}, &e))
      << e.toStdString();
  ASSERT_TRUE(prova::AccediConDiritti(u, programma->main(), QStringLiteral("ANNA"), 13, true, true, false)) << messaggi();
  QString prima, unita, totale, dopo;
  treRigheInUnNuovoEvento([&](QAbstractItemView* g) {
    prima = piede();
    scrivi(QStringLiteral("Bolli"), QStringLiteral("Descrizione"), QStringLiteral("Visure catastali"));
    unita = u.cella(g, QStringLiteral("Unità di misura"), QStringLiteral("Visure catastali")).data().toString();
    totale = u.cella(g, QStringLiteral("Importo totale"), QStringLiteral("Visure catastali")).data().toString();
    dopo = piede();
  });
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_EQ(prima, QStringLiteral("25,00"));
  EXPECT_EQ(unita, QStringLiteral("n."));
  EXPECT_EQ(totale, QStringLiteral("30,00"));
  EXPECT_EQ(dopo, QStringLiteral("35,00"));
}

QUORLEN_SU_OGNI_MOTORE(PercorsoSpeseEvento);

}  // namespace
