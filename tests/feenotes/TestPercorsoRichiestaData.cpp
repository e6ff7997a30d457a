// The date prompt the fee notes lend the practices, as a studio meets it marking a
// task of practice 0002/2018 done on the demonstration archive, 30 November 2018.
#include "practices/DallaPratica.h"

#include <QLineEdit>
#include <QTreeView>

namespace {

class PercorsoRichiestaData : public prova::DallaPratica {
 protected:
  // The task's doer and day as the archive holds them, "-" for none.
  QString fatto(qint64 k) {
    const QString chi = leggi(QStringLiteral("SELECT FATTODA FROM ITER WHERE IDUNICO = ?"), {k});
    const QDate giorno = QDate::fromString(leggi(QStringLiteral("SELECT FATTOIL FROM ITER WHERE IDUNICO = ?"), {k}).left(10),
                                           QStringLiteral("yyyy-MM-dd"));
    return (chi.isEmpty() ? QStringLiteral("0") : chi) + QLatin1Char('@') +
           (giorno.isValid() ? giorno.toString(QStringLiteral("dd/MM/yyyy")) : QStringLiteral("-"));
  }
};

// "Redazione della domanda di voltura" (task 45, to do) under "DOMANDA DI VOLTURA":
// "Segna come già fatto" asks the day under " Data esecuzione incombenza:", today
// offered; "Annulla" marks nothing; 05/12/2018 typed and OK is the task's day, MARCO
// (code 1) its doer.
TEST_P(PercorsoRichiestaData, AnnullaPoiGiornoScritto) {
  practices::TPraticaForm* f = apriPratica(QStringLiteral("0002/2018"));
  ASSERT_NE(f, nullptr) << messaggi();
  ASSERT_TRUE(pagina(QStringLiteral("Iter della pratica")));
  auto* albero = f->findChild<QTreeView*>(QStringLiteral("TreeListITER"));
  ASSERT_NE(albero, nullptr);
  auto nodo = [&](const QString& testo) {
    return albero->model()
        ->match(albero->model()->index(0, 0), Qt::DisplayRole, testo, 1, Qt::MatchRecursive | Qt::MatchStartsWith)
        .value(0);
  };
  ASSERT_TRUE(u.cliccaCella(albero, nodo(QStringLiteral("DOMANDA DI VOLTURA"))) && u.premi(Qt::Key_Right));
  const QString compito = QStringLiteral("Redazione della domanda di voltura");
  ASSERT_TRUE(nodo(compito).isValid());
  ASSERT_EQ(fatto(45), QStringLiteral("0@-"));

  u.quandoAppare(
      [&] {
        auto* data = qobject_cast<QLineEdit*>(u.campo(QStringLiteral("Data esecuzione incombenza:")));
        EXPECT_TRUE(data && data->text() == QLatin1String("30/11/2018"));
        u.fotografa(QStringLiteral("richiesta-data-") + motore());
        u.clicca(QStringLiteral("Annulla"));
      },
      QStringLiteral("Richiesta data"));
  ASSERT_TRUE(u.menuContestuale(albero, nodo(compito), {QStringLiteral("Segna come già fatto")}));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  EXPECT_EQ(fatto(45), QStringLiteral("0@-"));

  u.quandoAppare(
      [&] {
        u.compila(QStringLiteral("Data esecuzione incombenza:"), QStringLiteral("05/12/2018"));
        u.clicca(QStringLiteral("OK"));
      },
      QStringLiteral("Richiesta data"));
  ASSERT_TRUE(u.menuContestuale(albero, nodo(compito), {QStringLiteral("Segna come già fatto")}));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  EXPECT_EQ(fatto(45), QStringLiteral("1@05/12/2018"));
}

QUORLEN_SU_OGNI_MOTORE(PercorsoRichiestaData);

}  // namespace
