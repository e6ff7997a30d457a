// The multi-practice booking as a studio reaches it: signed in on the demonstration
// archive, "Strumenti", "Imputazione multi-pratica di spese e prestazioni ...". The
// agenda's events since 1 October 2018 brought into the grid, their quantities and
// amounts typed in the cells, one ticked done, "OK" with its real message; the step
// picker opened from a row's task cell, its search wrapping after its question.
#include "PercorsoPratica.h"

#include <QLineEdit>
#include <QTreeWidget>

namespace prova {
namespace {

class PercorsoInputMultiplo : public PercorsoPratica {
 protected:
  // The dialog from the menu; `azione` acts in it.
  bool inputMultiplo(const std::function<void()>& azione) {
    u.quandoAppare(azione, QStringLiteral("Imputazione multi-pratica"));
    return u.menu({QStringLiteral("Strumenti"), QStringLiteral("Imputazione multi-pratica di spese e prestazioni ...")}) &&
           u.attendiRisposte();
  }
  // In the dialog: every user's events and to-do items from 1 October 2018 to today; the grid.
  QAbstractItemView* dallAgenda() {
    u.clicca(QStringLiteral("Preleva dati da scadenzario"));
    u.compila(QStringLiteral("Dalla data:"), QStringLiteral("01/10/2018"));
    u.clicca(QStringLiteral("Inserisci anche eventi in to-do-list"));
    u.scegli(QStringLiteral("Utente:"), QStringLiteral("TUTTI"));
    u.clicca(QStringLiteral("Ricerca"));
    return u.griglia(QStringLiteral("Q.tà"));
  }
  QString testo(QAbstractItemView* g, const char* colonna, const QString& riga) {
    return u.cella(g, QString::fromUtf8(colonna), riga).data().toString();
  }
  static inline const QString voltura = QStringLiteral("Presentazione della domanda di voltura");
  static inline const QString stesura =
      QStringLiteral("Stesura della dichiarazione, calcolo delle imposte e compilazione Mod. F23");
};

// The demonstration's two events of MARCO on practice 0002/2018, newest first: 19
// October on the task "Presentazione della domanda di voltura" (47), 16 October on
// "Stesura della dichiarazione, ..." (37); the event of March is before the dates
// asked. 1,5 hours at 40,00 are 60,00 a row.
TEST_P(PercorsoInputMultiplo, GrigliaDallAgendaFinoAllOK) {
  QStringList letti;
  ASSERT_TRUE(inputMultiplo([&] {
    QAbstractItemView* g = dallAgenda();
    if (!g) return;
    for (const QString& r : {voltura, stesura})
      letti << testo(g, "Data", r) + QLatin1Char('|') + testo(g, "Tipo", r) + QLatin1Char('|') + testo(g, "Pratica", r) +
                   QLatin1Char('|') + testo(g, "U.M.", r);
    for (const QString& r : {voltura, stesura}) {
      u.scriviCella(g, u.cella(g, QStringLiteral("Q.tà"), r), QStringLiteral("1,5"));
      u.scriviCella(g, u.cella(g, QStringLiteral("Importo unitario"), r), QStringLiteral("40"));
      letti << testo(g, "Importo totale", r);
    }
    u.spuntaCella(g, u.cella(g, QStringLiteral("Fatto"), stesura));
    u.fotografa(QStringLiteral("input-multiplo-") + QString::fromStdString(testsupport::nomeMotore(GetParam())));
    u.rispondi(QStringLiteral("OK"), QStringLiteral("Operazione completata. Sono stati inseriti 2 record"));
    u.clicca(QStringLiteral("OK"));
  })) << messaggi();
  EXPECT_EQ(letti, (QStringList{QStringLiteral("19/10/2018|PI|0002/2018 Denuncia di Successione di Amato Renato|ore"),
                                QStringLiteral("16/10/2018|PI|0002/2018 Denuncia di Successione di Amato Renato|ore"),
                                QStringLiteral("60,00"), QStringLiteral("60,00")}));
  for (const char* incombenza : {"37", "47"})
    EXPECT_EQ(leggi(QStringLiteral("SELECT COUNT(*) FROM ITER WHERE TIPODSP = '3' AND QUANTITA = 1.5 AND TOTALE = 60 AND PADRE = ?"),
                    {QString::fromLatin1(incombenza)})
                  .toInt(),
              1)
        << incombenza;
  EXPECT_TRUE(leggi(QStringLiteral("SELECT DONE FROM SCHEDULER WHERE ID = 1")).toBool());
  EXPECT_FALSE(leggi(QStringLiteral("SELECT DONE FROM SCHEDULER WHERE ID = 2")).toBool());
}

// From the row of 16 October, a double click on its task: the tasks of 0002/2018 only
// (nine of the succession, eight of the transfer); "consegna" found on the one task
// that holds it, then again after the question of the end of the list; that task
// written in the row.
TEST_P(PercorsoInputMultiplo, SceltaDellIncombenzaConRicercaCircolare) {
  QStringList elenco;
  QString scelta, corrente;
  ASSERT_TRUE(inputMultiplo([&] {
    QAbstractItemView* g = dallAgenda();
    if (!g) return;
    u.quandoAppare(
        [&] {
          auto* t = u.finestra()->findChild<QTreeWidget*>(QStringLiteral("TreeListITER"));
          auto* r = u.finestra()->findChild<QLineEdit*>(QStringLiteral("ButtonEditRICERCA"));
          if (!t || !r) return;
          for (QTreeWidgetItemIterator it(t); *it; ++it) elenco << (*it)->text(0);
          u.clicca(r);
          u.scrivi(QStringLiteral("consegna"));
          u.premi(Qt::Key_Return);
          u.rispondi(QStringLiteral("Sì"), QStringLiteral("Si è raggiunta la fine dell'archivio. Si desidera continuare la ricerca "
                                                         "dall'inizio?"));
          u.premi(Qt::Key_Return);
          u.attendiRisposte();
          corrente = t->currentItem() ? t->currentItem()->text(0) : QString();
          u.clicca(QStringLiteral("OK"));
        },
        QStringLiteral("Seleziona iter"));
    u.doppioClicCella(g, u.cella(g, QStringLiteral("Adempimento/Incombenza"), stesura));
    scelta = testo(g, "Adempimento/Incombenza", QStringLiteral("16/10/2018"));
    u.rispondi(QStringLiteral("Sì"), QStringLiteral("Attenzione! Non verrà inserito alcun record. Proseguire?"));
    u.clicca(QStringLiteral("OK"));
  })) << messaggi();
  ASSERT_EQ(elenco.size(), 17) << elenco.join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(elenco.value(0), QStringLiteral("Visure catastali e richiesta estratto di mappa"));
  // By their order numbers: the transfer's eighth task, then the succession's ninth.
  EXPECT_EQ(elenco.mid(15), (QStringList{QStringLiteral("Contatti con la committenza per consegna pratica"),
                                         QStringLiteral("Contatti con la committenza per ritiro della pratica")}))
      << elenco.join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(corrente, QStringLiteral("Contatti con la committenza per consegna pratica"));
  EXPECT_EQ(scelta, QStringLiteral("Contatti con la committenza per consegna pratica"));
}

QUORLEN_SU_OGNI_MOTORE(PercorsoInputMultiplo);

}  // namespace
}  // namespace prova
