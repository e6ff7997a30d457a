// The step picker as the agenda's event editor opens it, signed in on the
// demonstration archive: Agenda, "Appendi", the event's practice chosen in the
// register's picker, "Associa l'evento all'iter della pratica"; only a task can be
// chosen (a whole step is refused with its real message), and the picker's pop-up
// appends a step and a task, named in real input boxes.
#include "DallaPratica.h"

#include <QApplication>
#include <QTreeWidget>

namespace {

class PercorsoSelezioni : public prova::DallaPratica {
 protected:
  static QStringList testi(QTreeWidget* t) {
    QStringList l;
    for (QTreeWidgetItemIterator it(t); *it; ++it) l << (*it)->text(0);
    return l;
  }
  static QTreeWidgetItem* voce(QTreeWidget* t, const QString& testo) {
    return t->findItems(testo, Qt::MatchExactly | Qt::MatchRecursive).value(0);
  }
  // In the event editor: practice 0002/2018 from the picker, then the step picker, where `azione` acts.
  void dalleAttivitaDellEvento(const std::function<void(QTreeWidget*)>& azione) {
    u.quandoAppare(
        [&] {
          eventoDellaSuccessione(azione);
          u.fotografa(QStringLiteral("evento-con-iter-") + motore());
          u.clicca(QStringLiteral("OK"));
        },
        QStringLiteral("Evento"));
    ASSERT_TRUE(u.clicca(QStringLiteral("Agenda")));
    ASSERT_TRUE(u.clicca(QStringLiteral("Appendi")));
    ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  }
  // The event's link: "TIPOLINK/IDLINK".
  QString legame() { return leggi(QStringLiteral("SELECT TIPOLINK || '/' || IDLINK FROM SCHEDULER WHERE CAPTION = 'Sopralluogo'")); }
};

// The demonstration's practice 0002/2018: the steps "DENUNCIA DI SUCCESSIONE
// LEGITTIMA" (32, nine tasks) and "DOMANDA DI VOLTURA" (33, eight tasks, the first
// "Visure catastali", 43).
TEST_P(PercorsoSelezioni, ModoSempliceSoloIncombenze) {
  QStringList elenco;
  bool restaAperto = false;
  dalleAttivitaDellEvento([&](QTreeWidget* t) {
    elenco = testi(t);
    EXPECT_TRUE(u.finestra()->findChild<QWidget*>(QStringLiteral("ButtonEditRICERCA"))->isHidden());
    // A whole step: the message, the picker stays.
    u.cliccaCella(t, t->indexFromItem(voce(t, QStringLiteral("DOMANDA DI VOLTURA"))));
    u.rispondi(QStringLiteral("OK"), QStringLiteral("Gli eventi dell'agenda non possono essere associati ad interi adempimenti ma "
                                                    "solo a singole incombenze"));
    u.clicca(QStringLiteral("OK"));
    u.attendiRisposte();
    restaAperto = t->isVisible();
    u.fotografa(QStringLiteral("seleziona-iter-") + motore());
    u.cliccaCella(t, t->indexFromItem(voce(t, QStringLiteral("Visure catastali"))));
    u.clicca(QStringLiteral("OK"));
  });
  EXPECT_TRUE(restaAperto);
  ASSERT_EQ(elenco.size(), 2 + 9 + 8) << elenco.join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(elenco.value(0), QStringLiteral("DENUNCIA DI SUCCESSIONE LEGITTIMA"));
  EXPECT_EQ(elenco.value(10), QStringLiteral("DOMANDA DI VOLTURA"));
  EXPECT_EQ(elenco.value(11), QStringLiteral("Visure catastali"));
  EXPECT_EQ(legame().section(QLatin1Char('/'), 1), QStringLiteral("43"));
}

// A step appended at the end of the practice, a task under the focused step; every
// step listed again, the new task last under its step and chosen.
TEST_P(PercorsoSelezioni, AppendeAdempimentoEIncombenzaDalMenu) {
  QStringList dopo;
  dalleAttivitaDellEvento([&](QTreeWidget* t) {
    // The name typed when its box shows: the text kept by the waiting answer itself.
    auto nome = [&](const QString& testo) {
      u.quandoAppare(
          [this, testo] {
            u.premi(Qt::Key_A, Qt::ControlModifier);
            u.scrivi(testo);
            u.clicca(QStringLiteral("OK"));
          });
    };
    nome(QStringLiteral("Collaudo"));
    u.menuContestuale(t, t->indexFromItem(voce(t, QStringLiteral("Visure catastali"))), {QStringLiteral("Appendi adempimento")});
    u.attendiRisposte();
    nome(QStringLiteral("Computo metrico"));
    u.menuContestuale(t, t->indexFromItem(voce(t, QStringLiteral("DOMANDA DI VOLTURA"))), {QStringLiteral("Appendi incombenza")});
    u.attendiRisposte();
    dopo = testi(t);
    u.cliccaCella(t, t->indexFromItem(voce(t, QStringLiteral("Computo metrico"))));
    u.clicca(QStringLiteral("OK"));
  });
  ASSERT_EQ(dopo.size(), 2 + 9 + 8 + 2) << dopo.join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(dopo.value(19), QStringLiteral("Computo metrico"));  // after the eight tasks of DOMANDA DI VOLTURA
  EXPECT_EQ(dopo.value(20), QStringLiteral("Collaudo"));
  const QString computo = leggi(QStringLiteral("SELECT IDUNICO FROM ITER WHERE IDPRATICA = 2 AND DESCRIZIONE = 'Computo metrico'"));
  EXPECT_EQ(legame().section(QLatin1Char('/'), 1), computo);
  EXPECT_EQ(leggi(QStringLiteral("SELECT PADRE FROM ITER WHERE IDUNICO = ?"), {computo}), QStringLiteral("33"));
  EXPECT_EQ(leggi(QStringLiteral("SELECT ORDINE FROM ITER WHERE IDUNICO = ?"), {computo}), computo);
  EXPECT_EQ(leggi(QStringLiteral("SELECT PADRE FROM ITER WHERE IDPRATICA = 2 AND DESCRIZIONE = 'Collaudo'")), QStringLiteral("-2"));
}

QUORLEN_SU_OGNI_MOTORE(PercorsoSelezioni);

}  // namespace
