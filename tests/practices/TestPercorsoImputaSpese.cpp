// The bookings of an agenda event, as the event editor's "Prestazioni" opens them,
// signed in on the demonstration archive: the rows booked with a saved event load with
// their ITER ids when the event is opened again from the agenda's list; a removed one
// is missing from the copy the editor reads back, a new one is marked; ITER itself
// changes only when the event is saved, and then with the rows of the last "OK".
#include "SpeseEvento.h"

#include <QLineEdit>
#include <QTreeWidget>

namespace {

class PercorsoImputaSpese : public prova::SpeseEvento {
 protected:
  // In the event editor: "Prestazioni", `nelDialogo` acting in the bookings dialog; then the copy.
  QStringList prestazioni(const std::function<void()>& nelDialogo) {
    u.quandoAppare(nelDialogo, QStringLiteral("Imputazione spese e prestazioni"));
    u.clicca(QStringLiteral("Prestazioni"));
    return copia();
  }
  QString idSpese() { return leggi(QStringLiteral("SELECT IDSPESE FROM SCHEDULER WHERE CAPTION = 'Sopralluogo'")); }
};

TEST_P(PercorsoImputaSpese, RigheCaricateEliminateENuove) {
  // A new event of practice 0002/2018 on its task "Visure catastali" (43): two bookings, then saved.
  u.quandoAppare(
      [&] {
        eventoDellaSuccessione([&](QTreeWidget* t) { visure(t); });
        u.quandoAppare(
            [&] {
              scrivi({}, QStringLiteral("Descrizione"), QStringLiteral("Visure"));
              scrivi(QStringLiteral("Visure"), QStringLiteral("Quantità"), QStringLiteral("2"));
              scrivi(QStringLiteral("Visure"), QStringLiteral("Importo unitario"), QStringLiteral("10"));
              QAbstractItemView* g = u.griglia(QStringLiteral("Importo unitario"));
              if (!g) return;
              u.menuContestuale(g, u.cella(g, QStringLiteral("Descrizione"), QStringLiteral("Visure")), {QStringLiteral("Appendi")});
              scrivi({}, QStringLiteral("Descrizione"), QStringLiteral("Trasferta"));
              scrivi(QStringLiteral("Trasferta"), QStringLiteral("Quantità"), QStringLiteral("1"));
              scrivi(QStringLiteral("Trasferta"), QStringLiteral("Importo unitario"), QStringLiteral("50"));
              u.fotografa(QStringLiteral("imputa-spese-prima-") + motore());
              u.clicca(QStringLiteral("OK"));
            },
            QStringLiteral("Imputazione spese e prestazioni"));
        u.clicca(QStringLiteral("Prestazioni"));
        u.clicca(QStringLiteral("OK"));
      },
      QStringLiteral("Evento"));
  ASSERT_TRUE(u.clicca(QStringLiteral("Agenda")));
  ASSERT_TRUE(u.clicca(QStringLiteral("Appendi")));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  const QString tenuta = iter("Visure"), tolta = iter("Trasferta");
  ASSERT_FALSE(tenuta.isEmpty());
  ASSERT_FALSE(tolta.isEmpty());

  // Opened again from the agenda's list: the booked rows with their ids; one removed, one appended.
  QStringList letta, dopoOK;
  int righeDopo = 0;
  riapri([&] {
    u.quandoAppare(
        [&] {
          letta = copia();
          QAbstractItemView* g = u.griglia(QStringLiteral("Importo unitario"));
          if (!g) return;
          u.rispondi(QStringLiteral("OK"), QStringLiteral("Eliminare il record selezionato?"));
          u.menuContestuale(g, u.cella(g, QStringLiteral("Descrizione"), QStringLiteral("Trasferta")), {QStringLiteral("Elimina")});
          u.attendiRisposte();
          u.menuContestuale(g, u.cella(g, QStringLiteral("Descrizione"), QStringLiteral("Visure")), {QStringLiteral("Appendi")});
          righeDopo = g->model()->rowCount();
          scrivi({}, QStringLiteral("Descrizione"), QStringLiteral("Picchetti"));
          u.fotografa(QStringLiteral("imputa-spese-riaperta-") + motore());
          u.clicca(QStringLiteral("OK"));
        },
        QStringLiteral("Imputazione spese e prestazioni"));
    u.clicca(QStringLiteral("Prestazioni"));
    dopoOK = copia();  // what the editor reads back, before it is closed
    u.fotografa(QStringLiteral("evento-riaperto-") + motore());
    u.rispondi(QStringLiteral("No"), QStringLiteral("Salvare le modifiche apportate?"));  // the event is not saved again
    u.clicca(QStringLiteral("Annulla"));
  });
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_EQ(letta, (QStringList{tenuta + QStringLiteral("|letta|Visure|2"), tolta + QStringLiteral("|letta|Trasferta|1")}));
  EXPECT_EQ(righeDopo, 2);
  const QStringList& r = dopoOK;
  ASSERT_EQ(r.size(), 2) << r.join(QLatin1Char(' ')).toStdString();
  EXPECT_EQ(r[0], tenuta + QStringLiteral("|letta|Visure|2"));
  EXPECT_TRUE(r[1].contains(QStringLiteral("|nuova|Picchetti|"))) << r[1].toStdString();
  EXPECT_FALSE(r[1].startsWith(tolta + QLatin1Char('|')));
  // Nothing in ITER changed here: the event was not saved again.
  EXPECT_EQ(iter("Trasferta"), tolta);
}

// A new event on the task "Visure catastali" (43), without bookings: the first opening
// shows one service row dated on the event, done by the user, under the event's task;
// "OK" keeps it, a later opening shows the copy and its "Annulla" goes back to the rows
// of that "OK"; in another new event, with no earlier "OK", nothing is kept.
TEST_P(PercorsoImputaSpese, PrimaAperturaOKRiaperturaEAnnulla) {
  QStringList primoOK, dopoAnnulla, dopoSecondoOK, senzaOK;
  QString fattoDa, tipoRiga, quantita, totale, dettagli, dataEvento;
  u.quandoAppare(
      [&] {
        eventoDellaSuccessione([&](QTreeWidget* t) { visure(t); });
        if (auto* e = qobject_cast<QLineEdit*>(u.senzaTesto(QStringLiteral("deStart")))) dataEvento = e->text();
        primoOK = prestazioni([&] {
              auto* f = dynamic_cast<practices::TImputaSpeseForm*>(u.finestra());
              QAbstractItemView* g = u.griglia(QStringLiteral("Importo unitario"));
              if (!f || !g) return;
              const db::Table& r = f->TableITER;
              dettagli = QStringLiteral("%1 righe|%2|%3|%4|%5|%6")
                             .arg(g->model()->rowCount())
                             .arg(r.value(QStringLiteral("TIPODSP")).toString(), r.value(QStringLiteral("FATTOIL")).toDate().toString(QStringLiteral("dd/MM/yyyy")),
                                  r.value(QStringLiteral("PADRE")).toString(), r.value(QStringLiteral("IDPRATICA")).toString())
                             .arg(r.value(QStringLiteral("ORDINE")).toLongLong() == r.value(QStringLiteral("IDUNICO")).toLongLong());
              fattoDa = u.cella(g, QStringLiteral("Fatto da"), {}).data().toString();
              tipoRiga = u.cella(g, QStringLiteral("Tipo"), {}).data().toString();
              scrivi({}, QStringLiteral("Descrizione"), QStringLiteral("Sopralluogo"));
              // Typed in the cell: the keypad's point is the decimal comma.
              scrivi(QStringLiteral("Sopralluogo"), QStringLiteral("Quantità"), QStringLiteral("2.5"));
              quantita = u.cella(g, QStringLiteral("Quantità"), QStringLiteral("Sopralluogo")).data().toString();
              scrivi(QStringLiteral("Sopralluogo"), QStringLiteral("Importo unitario"), QStringLiteral("40"));
              totale = u.cella(g, QStringLiteral("Importo totale"), QStringLiteral("Sopralluogo")).data().toString();
              u.fotografa(QStringLiteral("imputa-spese-") + motore());
              u.clicca(QStringLiteral("OK"));
            });
        // Reopened within the same event edit: the copy, not a new row; edits then "Annulla".
        dopoAnnulla = prestazioni([&] {
              QAbstractItemView* g = u.griglia(QStringLiteral("Importo unitario"));
              if (!g) return;
              EXPECT_EQ(g->model()->rowCount(), 1);
              scrivi(QStringLiteral("Sopralluogo"), QStringLiteral("Quantità"), QStringLiteral("9"));
              u.menuContestuale(g, u.cella(g, QStringLiteral("Descrizione"), QStringLiteral("Sopralluogo")), {QStringLiteral("Appendi")});
              EXPECT_EQ(g->model()->rowCount(), 2);
              u.clicca(QStringLiteral("Annulla"));
            });
        // A second "OK" is what the next "Annulla" goes back to.
        prestazioni([&] {
          scrivi(QStringLiteral("Sopralluogo"), QStringLiteral("Quantità"), QStringLiteral("3"));
          u.clicca(QStringLiteral("OK"));
        });
        dopoSecondoOK = prestazioni([&] { u.clicca(QStringLiteral("Annulla")); });
        u.rispondi(QStringLiteral("No"), QStringLiteral("Salvare le modifiche apportate?"));
        u.clicca(QStringLiteral("Annulla"));
      },
      QStringLiteral("Evento"));
  ASSERT_TRUE(u.clicca(QStringLiteral("Agenda")));
  ASSERT_TRUE(u.clicca(QStringLiteral("Appendi")));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  EXPECT_EQ(dettagli, QString(QStringLiteral("1 righe|3|") + dataEvento + QStringLiteral("|43|2|1")));  // one row, a service, on the event's day, under 43, ORDINE = IDUNICO
  EXPECT_EQ(fattoDa, QStringLiteral("MARCO"));
  EXPECT_EQ(tipoRiga, QStringLiteral("Prestazione"));
  EXPECT_EQ(quantita, QStringLiteral("2,5000"));
  EXPECT_EQ(totale, QStringLiteral("100,00"));
  ASSERT_EQ(primoOK.size(), 1);
  EXPECT_TRUE(primoOK[0].endsWith(QStringLiteral("|nuova|Sopralluogo|2.5"))) << primoOK[0].toStdString();
  EXPECT_EQ(dopoAnnulla, primoOK);
  ASSERT_EQ(dopoSecondoOK.size(), 1);
  EXPECT_TRUE(dopoSecondoOK[0].endsWith(QStringLiteral("|nuova|Sopralluogo|3"))) << dopoSecondoOK[0].toStdString();

  // Another new event: opened and cancelled without an earlier "OK", no copy is left.
  bool copiaRimasta = true;
  u.quandoAppare(
      [&] {
        eventoDellaSuccessione([&](QTreeWidget* t) { visure(t); });
        prestazioni([&] { u.clicca(QStringLiteral("Annulla")); });
        copiaRimasta = shared::MainForm()->SessionDATA.memoryTableExists(practices::TabellaImputaSpese);
        u.rispondi(QStringLiteral("No"), QStringLiteral("Salvare le modifiche apportate?"));
        u.clicca(QStringLiteral("Annulla"));
      },
      QStringLiteral("Evento"));
  ASSERT_TRUE(u.clicca(QStringLiteral("Appendi")));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  EXPECT_FALSE(copiaRimasta);
}

// A booking of 2 x 30,50 with a new event, saved: in ITER under the task 43 as a
// service of 61,00, done by MARCO on the event's day, its id in the event's memo and
// the copy gone. Saved again after a removal and an append: the removed row leaves
// ITER. A third edit: "OK" on quantity 3, then 8 left with "Annulla"; the event, now
// modified, saved on its question: 3 reaches ITER.
TEST_P(PercorsoImputaSpese, PrenotateScritteInIterAlSalvataggio) {
  QString dataEvento;
  u.quandoAppare(
      [&] {
        eventoDellaSuccessione([&](QTreeWidget* t) { visure(t); });
        if (auto* e = qobject_cast<QLineEdit*>(u.senzaTesto(QStringLiteral("deStart")))) dataEvento = e->text();
        prestazioni([&] {
          scrivi({}, QStringLiteral("Descrizione"), QStringLiteral("Sopralluogo"));
          scrivi(QStringLiteral("Sopralluogo"), QStringLiteral("Quantità"), QStringLiteral("2"));
          scrivi(QStringLiteral("Sopralluogo"), QStringLiteral("Importo unitario"), QStringLiteral("30,5"));
          u.clicca(QStringLiteral("OK"));
        });
        u.clicca(QStringLiteral("OK"));
      },
      QStringLiteral("Evento"));
  ASSERT_TRUE(u.clicca(QStringLiteral("Agenda")));
  ASSERT_TRUE(u.clicca(QStringLiteral("Appendi")));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  const QString sopralluogo = iter("Sopralluogo");
  ASSERT_FALSE(sopralluogo.isEmpty());
  EXPECT_DOUBLE_EQ(iter("Sopralluogo", "TOTALE").toDouble(), 61.0);
  EXPECT_EQ(iter("Sopralluogo", "TIPODSP"), QStringLiteral("3"));
  EXPECT_EQ(iter("Sopralluogo", "FATTODA"), leggi(QStringLiteral("SELECT CODICE FROM SOGGETTI WHERE LOGIN = 'MARCO'")));
  EXPECT_EQ(QDate::fromString(iter("Sopralluogo", "FATTOIL").left(10), Qt::ISODate),
            QDate::fromString(dataEvento, QStringLiteral("dd/MM/yyyy")));
  EXPECT_EQ(practices::IdSpeseEvento(idSpese()), QList<qint64>{sopralluogo.toLongLong()});
  EXPECT_FALSE(shared::MainForm()->SessionDATA.memoryTableExists(practices::TabellaImputaSpese));

  // Opened again: the booked row removed, another appended, the event saved.
  riapri([&] {
    prestazioni([&] {
      QAbstractItemView* g = u.griglia(QStringLiteral("Importo unitario"));
      if (!g) return;
      EXPECT_EQ(g->model()->rowCount(), 1);
      u.rispondi(QStringLiteral("OK"), QStringLiteral("Eliminare il record selezionato?"));
      u.menuContestuale(g, u.cella(g, QStringLiteral("Descrizione"), QStringLiteral("Sopralluogo")), {QStringLiteral("Elimina")});
      u.attendiRisposte();
      u.menuContestuale(g->viewport(), QPoint(20, 10), {QStringLiteral("Appendi")});
      scrivi({}, QStringLiteral("Descrizione"), QStringLiteral("Trasferta"));
      u.clicca(QStringLiteral("OK"));
    });
    u.clicca(QStringLiteral("OK"));
  });
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_TRUE(iter("Sopralluogo").isEmpty());
  const QString trasferta = iter("Trasferta");
  ASSERT_FALSE(trasferta.isEmpty());
  EXPECT_EQ(practices::IdSpeseEvento(idSpese()), QList<qint64>{trasferta.toLongLong()});

  // "OK" on 3, then 8 left with "Annulla": the event asks to be saved, and 3 is written.
  QString mostrata;
  riapri([&] {
    prestazioni([&] {
      scrivi(QStringLiteral("Trasferta"), QStringLiteral("Quantità"), QStringLiteral("3"));
      u.clicca(QStringLiteral("OK"));
    });
    prestazioni([&] {
      QAbstractItemView* g = u.griglia(QStringLiteral("Importo unitario"));
      if (g) mostrata = u.cella(g, QStringLiteral("Quantità"), QStringLiteral("Trasferta")).data().toString();
      scrivi(QStringLiteral("Trasferta"), QStringLiteral("Quantità"), QStringLiteral("8"));
      u.clicca(QStringLiteral("Annulla"));
    });
    u.rispondi(QStringLiteral("Sì"), QStringLiteral("Salvare le modifiche apportate?"));
    u.clicca(QStringLiteral("Annulla"));
  });
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_EQ(mostrata, QStringLiteral("3,0000"));
  EXPECT_DOUBLE_EQ(iter("Trasferta", "QUANTITA").toDouble(), 3.0);
}

QUORLEN_SU_OGNI_MOTORE(PercorsoImputaSpese);

}  // namespace
